#pragma once

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// Downloads patch files one after another. One that fails is logged and skipped.
class LoadingRemendPatch final : public Component {
 public:
  struct File {
    std::string localPath;
    std::string url;
  };

  void Begin(std::vector<File> downloadFileInfoList, KQCallBackFloat callbackProgress,
             KQCallBackVoid onDownloadFinish);

 private:
  void Init();
  void DownloadNext();
  void DownloadCurrent();

  std::vector<File> _downloadFileInfoList;
  KQCallBackFloat _callbackProgress;
  KQCallBackVoid _onDownloadFinish;
  int _curDownloadIndex = -1;
};

}  // namespace kq
