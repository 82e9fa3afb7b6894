#pragma once

#include <string_view>

// The callbacks that interpreted code may hand to the client. Types stand here by name, so that this folder
// need not know the layers that declare them. When an operation gets a new kind of callback, a test says
// which line is missing here. In a shape, "hot" is any class of the hot assembly.
namespace kq::delegate_tables {

struct Convertor {
  std::string_view callbackType;
  std::string_view shape;
};

// clang-format off
constexpr std::string_view kBaseShapes[] = {
    "int(hot,hot)", "int(int,int)", "int(float,float)", "int(string,string)",
    "bool(hot)", "bool(int)", "string(int)", "string(hot)",
    "void(int)", "void(float)", "void(bool)", "void(string)", "void(object)", "void(Vector2)", "void(Vector3)",
    "void(SceneObject)", "void(SceneObject,SceneObject)", "void(PointerEvent)", "void(Texture)", "void(Sprite)",
    "void(hot)", "void(Collision)", "void(Color)", "Color()", "float()",
    "void(object,AudioCallbackKind,AudioCallbackInfo)",
    "void(Quaternion)", "Quaternion()", "void(CameraBrain)", "Vector3()", "string()", "void(Director)",
    "void(int,hot)", "int(RectTransform,RectTransform)", "void(float,Transform)", "int(object)",
    "void(float,Transform,int,float)", "void(hot,hot)",
};

constexpr Convertor kBaseConvertors[] = {
    {"Comparison", "int(hot,hot)"},
    {"Comparison", "int(int,int)"},
    {"Comparison", "int(float,float)"},
    {"Comparison", "int(string,string)"},
    {"Predicate", "bool(hot)"},
    {"Predicate", "bool(int)"},
    {"Predicate", "bool(string)"},
    // The engine's UI events and tweens take Action and Func themselves, which need their shapes only.
    {"Vexa.AudioEventCallback", "void(object,AudioCallbackKind,AudioCallbackInfo)"},
    {"KQHttpClient.CallBackHideUI", "void(string)"},
    {"KQHttpClient.CallBackShowUI", "string(string)"},
    {"Comparison", "int(RectTransform,RectTransform)"},
};

constexpr std::string_view kProjectShapes[] = {
    "void(string,object)", "void(Dictionary<string,object>)", "void(Dictionary<string,string>)", "void(List<object>)",
    "void(EngineObject)", "void(int,SceneObject)", "void(string,Action<SpriteAtlas>)", "void(object,string)",
    "void(hot,bool)", "void(int,int)", "void(int,object)", "void(int,string,string)", "void(string,string)",
    "string(string)", "void(string,string,string)", "bool(int[])", "void(UiEvent)", "void(VideoPlayer)",
    "void(float,Vector3,Vector3)", "bool()", "int()", "bool(string)", "void(IReadOnlyDictionary<string,string>)",
    "int(KeyValuePair<int,hot>)", "void(PointerEvent,bool)", "void(string,int)", "void(string,string,SceneObject)",
    "int(IReadOnlyDictionary<string,string>,IReadOnlyDictionary<string,string>)",
    "void(uint,long,AudioResult,object)", "void(hot,hot,bool)",
    "void(byte[],string)", "void(KQVersionConfig)",
    "void(Scene)", "void(Transform)", "Vector2()", "int(int)", "void(string,LoginResultData)", "string(int,string)",
    "void(TcpReadData)", "void(ConnData)", "void(object,RpcCommon.KQCallBackCommon)", "void(float,string)",
    "void(string,int,int,int)", "void(Dictionary<string,RpcCommon.ConnectorAddress>)",
    "void(Dictionary<string,PingData>)", "void(string,KQSDKUIManager)",
};

constexpr Convertor kProjectConvertors[] = {
    {"KQSDK.LogonCompletedDelegate", "void(int,string,string)"},
    {"RpcCommon.CallBackSpecialError", "void(string,string)"},
    {"RpcClient.CallBackShowUI", "string(string)"},
    {"RpcClient.CallBackHideUI", "void(string)"},
    {"KQCallBackVoid", "void()"},
    {"KQCallBackBool", "void(bool)"},
    {"KQCallBackInt", "void(int)"},
    {"KQCallBackFloat", "void(float)"},
    {"KQCallBackString", "void(string)"},
    {"KQCallBackStrStrStr", "void(string,string,string)"},
    {"KQCallBackVector3", "void(Vector3)"},
    {"KQCallBackObject", "void(EngineObject)"},
    {"KQCallBackobject", "void(object)"},
    {"KQCallBackCommon", "void(string,object)"},
    {"KQCallBackDic", "void(Dictionary<string,object>)"},
    {"KQCallBackDicStringString", "void(Dictionary<string,string>)"},
    {"KQCallBackLst", "void(List<object>)"},
    {"Predicate", "bool(int[])"},
    {"VideoPlayer.EventHandler", "void(VideoPlayer)"},
    {"KQUtilFile.CallBackProcessFile", "bool(string)"},
    {"RpcHttpClient.CallBackHideUI", "void(string)"},
    {"RpcHttpClient.CallBackShowUI", "string(string)"},
    {"GuestureCtrl.OnPointerDownUp", "void(PointerEvent,bool)"},
    {"GuestureCtrl.OnPointerDrag", "void(PointerEvent)"},
    {"RpcCommon.KQCallBackCheckData", "void(object,string)"},
    {"GuestureCtrl.OnPointerClickEvent", "void(PointerEvent)"},
    {"GuestureCtrl.OnPointerDragBegin", "void(PointerEvent)"},
    {"MagicText.CallBackFinished", "void()"},
    {"KQHttpClient.OnFinishedDownloadTextError", "void(string)"},
    {"KQHttpClient.OnFinishedDownloadText", "void(string,int)"},
    {"CallBackTimelineFinish", "void(string,string,SceneObject)"},
    {"Comparison", "int(IReadOnlyDictionary<string,string>,IReadOnlyDictionary<string,string>)"},
    {"Vexa.AudioBankCallback", "void(uint,long,AudioResult,object)"},
    {"LoadingDownloader.OnProgress", "void(float)"},
    {"LoadingDownloader.OnCompleteBytes", "void(byte[],string)"},
    {"LoadingDownloader.OnCompleteText", "void(string,string)"},
    {"KQResources.OnFinishLoad", "void(EngineObject)"},
    {"AutoCenterChild.OnCenterHandler", "void(int,SceneObject)"},
    {"GuestureCtrl.OnPointerDragEnd", "void(PointerEvent)"},
    {"CallbackKQSDKLoginCompleted", "void(string,LoginResultData)"},
    {"InterOp.MessageOpData", "string(int,string)"},
    {"EDTcpClientManager.CallBackTcpReadData", "void(TcpReadData)"},
    {"RpcCommon.CallbackObjectAndCallBackCommon", "void(object,RpcCommon.KQCallBackCommon)"},
    {"RpcCommon.callBackSetNetProgress", "void(float,string)"},
    {"RpcCommon.callBackVersionConnector", "void(Dictionary<string,RpcCommon.ConnectorAddress>)"},
    {"RpcCommon.CallBackConnect", "void(string,int,int,int)"},
    {"RpcCommon.CallBackGate", "void(ConnData)"},
};
// clang-format on

}  // namespace kq::delegate_tables
