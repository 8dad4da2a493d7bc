/*
 * Holds two tables that produce no code by themselves: a file that includes them passes in a macro
 * of its own, and each row expands through it. init_sdk_calls.cpp does this to define InitSdk's
 * member functions, so a changed row changes the signature and the call together. Before and After
 * are bare words here, and a macro that uses them needs constants of those names where it is
 * expanded. The Java method is a text looked up at run time, so a wrong spelling still compiles;
 * "gusetLogin" and "BindPlatform" must match the Java side letter for letter.
 */
#pragma once
// InitSdk's plain operations, once each; init_sdk_calls.cpp and the script binding are generated
// from them (argument and result kinds: row_kinds.hpp).
//
//   DIRECT(operation, "javaMethod", result, when, argument kinds...)
//       a Java method of the current activity; the engine log line naming the method comes
//       After the call, or Before it
//   FORWARD(operation, facadeOperation, result, argument kinds...)
//       the facade's operation with the same arguments; a Lua error naming the operation while
//       the facade is nil
#include "sdk/row_kinds.hpp"

// clang-format off
#define ZT_INIT_SDK_DIRECT(DIRECT)                                                                           \
  DIRECT(AutoLogin, "autoLogin", Void, After)                                                                \
  DIRECT(GusetLogin, "gusetLogin", Void, After)                                                              \
  DIRECT(TzSDKLogin, "tzSDKLogin", Void, After, Text)                                                        \
  DIRECT(StartSDKLoginView, "startSDKLoginView", Void, After)                                                \
  DIRECT(ReportServerCode, "reportServerCode", Void, After, Text, Text, Text)                                \
  DIRECT(ReportRoleLevel, "reportRoleLevel", Void, After, Text)                                              \
  DIRECT(ExitLogin, "exitLogin", Void, After)                                                                \
  DIRECT(RequestSDKUserProfile, "requestSDKUserProfile", Void, After)                                        \
  DIRECT(RequestSDKRcharge, "requestSDKRcharge", Void, After, Text, Text, Text, Text, Text, Text, Text)      \
  DIRECT(BindPlatform, "BindPlatform", Void, After, Text)                                                    \
  DIRECT(UnbindPlatform, "UnbindPlatform", Void, After, Text)                                                \
  DIRECT(CheckStoragePermission, "canAccessStorage", Void, After)                                            \
  DIRECT(RequestStorage, "requestStorage", Void, After)                                                      \
  DIRECT(CheckCameraPermission, "canAccessCamera", Bool, After)                                              \
  DIRECT(RequestCamera, "requestOpenCamera", Void, Before)                                                   \
  DIRECT(pressBack, "pressBack", Void, After, Bool)

// Operation and facade names are given separately because some differ: FORWARD(IsAdReady, isReady,
// Bool, Text) becomes InitSdk::IsAdReady with one text argument, which returns
// RequiredFacade("IsAdReady").isReady(...). The operation name also appears in the nil error, so
// renaming a row changes that message. In rows with several Text kinds, such as UpdateRoleInfo
// with eight, the compiler checks the number but not the meaning of the arguments. Every row
// except the last must end in a backslash, and a // comment inside the table would swallow the
// rows after it, since lines are joined before comments are removed.
#define ZT_INIT_SDK_FORWARDS(FORWARD)                                                                        \
  FORWARD(GetOpenAppUrl, getOpenAppUrl, Text)                                                                \
  FORWARD(DeleteAccount, deleteAccount, Void)                                                                \
  FORWARD(InitAdSDK, initAdSDK, Void)                                                                        \
  FORWARD(GetAppsflyID, getAppsflyerID, Text)                                                                \
  FORWARD(ChangeStoreKitConversion, changeStoreKitConversion, Void, Text, Text)                              \
  FORWARD(LoginNewAccount, loginNewAccount, Void)                                                            \
  FORWARD(VerifyAccount, verifyAccount, Void, Text)                                                          \
  FORWARD(EnterGame, enterGame, Void, Text)                                                                  \
  FORWARD(Pay, pay, Void, Text, Text, Text, Text)                                                            \
  FORWARD(UserId, userId, Text)                                                                              \
  FORWARD(GetDeviceId, getDeviceId, Text)                                                                    \
  FORWARD(Bind, bind, Void, Text)                                                                            \
  FORWARD(Unbind, unbind, Void, Text)                                                                        \
  FORWARD(IsBindVK, isBindVK, Bool)                                                                          \
  FORWARD(IsBindGoogle, isBindGoogle, Bool)                                                                  \
  FORWARD(IsBindGpg, isBindGPG, Bool)                                                                        \
  FORWARD(IsBindFacebook, isBindFacebook, Bool)                                                              \
  FORWARD(IsBindThird, isBindThird, Bool, Text)                                                              \
  FORWARD(IsWindowsPlatform, isWindowPlatform, Bool)                                                         \
  FORWARD(IsAdReady, isReady, Bool, Text)                                                                    \
  FORWARD(ShowAd, showAd, Void, Text)                                                                        \
  FORWARD(SelectPic, selectPic, Void, Flag)                                                                  \
  FORWARD(InitDataSDK, initDataSDK, Void, Text, Text, Text, Text, Text)                                      \
  FORWARD(GetFireBaseToken, getFireBaseToken, Void)                                                          \
  FORWARD(ShowForum, showForum, Void, Int, Int, Int, Int, Text)                                              \
  FORWARD(CloseForum, closeForum, Void)                                                                      \
  FORWARD(BlueStackPay, BlueStackPay, Void, Text, Text, Text, Text)                                          \
  FORWARD(LoadBlueStackSkuDetails, LoadBlueStackSkuDetails, Void, Text)                                      \
  FORWARD(NativeShare, NativeShare, Void, Text)                                                              \
  FORWARD(OpenSubsCenter, openSubsCenter, Void, Text)                                                        \
  FORWARD(QRCodeScan, QRCodeScan, Void, Int, Text, Text)                                                     \
  FORWARD(UpdateRoleInfo, UpdateRoleInfo, Void, Text, Text, Text, Text, Text, Text, Text, Text)              \
  FORWARD(openDMA, openDMA, Void, Text, Text, Bool)                                                          \
  FORWARD(InitChatSDK, InitChatSDK, Void, Int, Text, Text)                                                   \
  FORWARD(JumpToMoudle, JumpToMoudle, Void, Text)                                                            \
  FORWARD(QueryUnreadMessageNumber, queryUnreadMessageNumber, Void)
// clang-format on
