#include "boot/update/loading_remend_patch.h"

#include "boot/update/loading_downloader.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

void LoadingRemendPatch::Begin(std::vector<File> downloadFileInfoList, KQCallBackFloat callbackProgress,
                               KQCallBackVoid onDownloadFinish) {
  KQ_PATCHABLE(void, this, downloadFileInfoList, callbackProgress, onDownloadFinish);
  _downloadFileInfoList = std::move(downloadFileInfoList);
  _callbackProgress = std::move(callbackProgress);
  _onDownloadFinish = std::move(onDownloadFinish);
  Init();
}

void LoadingRemendPatch::Init() {
  KQ_PATCHABLE(void, this);
  _curDownloadIndex = -1;
  DownloadNext();
}

void LoadingRemendPatch::DownloadNext() {
  KQ_PATCHABLE(void, this);
  ++_curDownloadIndex < static_cast<int>(_downloadFileInfoList.size()) ? DownloadCurrent()
                                                                       : _onDownloadFinish();
}

void LoadingRemendPatch::DownloadCurrent() {
  KQ_PATCHABLE(void, this);
  const auto report = [this](float share) {
    _callbackProgress((static_cast<float>(_curDownloadIndex) + share) /
                      static_cast<float>(_downloadFileInfoList.size()));
  };
  const auto onComplete = [this, report](const std::optional<Bytes>&, const LoadingDownloader::Text& error) {
    if (error) {
      Log::Error("LoadingRemendPatch.DownloadCurrent error: {}", *error);
      report(1);
    }
    DownloadNext();
  };
  const File& file = _downloadFileInfoList[_curDownloadIndex];
  LoadingDownloader::inst()->WWWDownloadFile(file.url, LoadingDownloader::kBootTimeout, file.localPath, false,
                                             {this, onComplete}, {this, report});
}

KQ_DESCRIBE(LoadingRemendPatch::File) {
  type.Struct();
  type.Field("localPath", &LoadingRemendPatch::File::localPath);
  type.Field("url", &LoadingRemendPatch::File::url);
}

KQ_DESCRIBE(LoadingRemendPatch) {
  type.Base<Component>();
  type.Method("Begin", &LoadingRemendPatch::Begin,
              {"downloadFileInfoList", "callbackProgress", "onDownloadFinish"});
}

}  // namespace kq
