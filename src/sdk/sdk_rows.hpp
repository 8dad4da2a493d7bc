#pragma once
// Every SDK operation that is a plain forward, once. The facade, the implementation layer, the
// Android bridge and the script binding are generated from these rows (kinds: row_kinds.hpp).
//
//   FORWARD(facade, imp, bridge, "javaMethod", result, secrets, argument kinds...)
//       on all three layers; the Java arguments are the facade's, in the same order
//   INNER(imp, bridge, "javaMethod", result, secrets, argument kinds...)
//       on the implementation layer and the bridge only (the facade's hand-written operations
//       call them)
//   NOOP(facade, imp, result, constant, argument kinds...)
//       no effect on Android: no Java call, the implementation layer answers the constant
//
// The Java method names are the SDK's own, misspellings included.
#include "sdk/row_kinds.hpp"

// clang-format off
#define ZT_SDK_ROWS(FORWARD, INNER, NOOP)                                                                        \
  /* set-up and environment */                                                                                   \
  INNER(setCountryCode, setCountryCode, "requestCountryCode", Void, Secrets(), Text)                             \
  INNER(init, init, "requestInit", Void, Secrets(), Text, Text, Bool)                                            \
  INNER(ISSupportASTC, ISSupportASTC, "supportASTC", Void, Secrets(), Bool)                                      \
  INNER(exit, exit, "requestExit", Void, Secrets())                                                              \
  FORWARD(setOperation, setTest, isTest, "requestABServer", Void, Secrets(), Text)                               \
  FORWARD(setDebug, setDebug, isDebug, "requestDebug", Void, Secrets(), Flag)                                    \
  FORWARD(setPackName, setPackName, setPackageName, "setPackageName", Void, Secrets(), Text)                     \
  FORWARD(setDeviceId, setDeviceId, setDeviceId, "setChatDeviceId", Void, Secrets(), Text)                       \
  FORWARD(GetDeviceLevel, GetDeviceLevel, getDeviceLevel, "getDeviceLevel", Void, Secrets())                     \
  FORWARD(SDKVersion, SDKVersion, getSDKVersion, "getSDKVersion", Text, Secrets())                               \
  FORWARD(isWindowPlatform, isWindowPlatform, isWindowPlatform, "isWindowsPlatForm", Bool, Secrets())            \
  /* account */                                                                                                  \
  FORWARD(login, login, login, "requestLogin", Void, Secrets(), Text)                                            \
  FORWARD(loginNewAccount, loginNewAccount, loginNewAccount, "requestLoginNewAccount", Void, Secrets())          \
  FORWARD(needShowLoginLoading, needShowLoginLoading, needShowLoginLoading, "needShowLoginLoading", Void,        \
          Secrets(), Bool)                                                                                       \
  FORWARD(enterGame, enterGame, enterGame, "enterGame", Void, Secrets(), Text)                                   \
  FORWARD(verifyAccount, verifyAccount, verifyAccount, "verifyAccount", Void, Secrets(), Text)                   \
  FORWARD(bind, bind, bind, "requestBind", Void, Secrets(), Text)                                                \
  FORWARD(unbind, unbind, unbind, "requestUnBind", Void, Secrets(), Text)                                        \
  FORWARD(isBindFacebook, isBindFB, isBindFB, "requestIsBindFaceBook", Bool, Secrets())                          \
  FORWARD(isBindGoogle, isBindGoogle, isBindGoogle, "requestIsBindGoogle", Bool, Secrets())                      \
  FORWARD(isBindGPG, isBindGPG, isBindGpg, "requestIsBindGPG", Bool, Secrets())                                  \
  FORWARD(isBindVK, isBindVK, isBindVK, "requestIsBindVK", Bool, Secrets())                                      \
  FORWARD(isBindThird, isBindThird, isBind, "requestIsBind", Bool, Secrets(), Text)                              \
  FORWARD(loadBindInfo, loadBindInfo, loadBindInfo, "requestBindInfo", Void, Secrets(), Text)                    \
  FORWARD(deleteAccount, deleteAccount, deleteAccount, "deleteAccount", Void, Secrets())                         \
  FORWARD(userId, userId, getUserId, "getUserId", Text, Secrets())                                               \
  /* the address carries the verification service's key */                                                      \
  FORWARD(StartAuthRealName, StartAuthRealName, StartAuthRealName, "startAuthRealName", Void, Secrets({0}),      \
          Text)                                                                                                  \
  FORWARD(BindEmail, bindEmail, bindEmail, "bindEmail", Void, Secrets({2, 3}), Text, Text, Text, Text)           \
  FORWARD(unBindEmail, unBindEmail, unBindEmail, "unBindEmail", Void, Secrets({0}), Text)                        \
  FORWARD(getEmailCode, getEmailCode, getEmailCode, "getEmailCode", Void, Secrets(), Text, Text)                 \
  FORWARD(verifyEmailCode, verifyEmailCode, verifyEmailCode, "verifyEmailCode", Void, Secrets({1}), Text, Text)  \
  FORWARD(checkBindEmailStatus, checkBindEmailStatus, checkBindEmailStatus, "checkBindEmailStatus", Void,        \
          Secrets(), Text)                                                                                       \
  FORWARD(checkBindAccountStatus, checkBindAccountStatus, checkBindAccountStatus, "checkBindAccountStatus",      \
          Void, Secrets(), Text)                                                                                 \
  FORWARD(loginByEmail, loginByEmail, loginByEmail, "requestEmailLogin", Void, Secrets({1}), Text, Text)         \
  FORWARD(updatePwdbyEmail, updatePwd, updatePwd, "requestUpdatePwd", Void, Secrets({0, 1}), Text, Text)         \
  /* payment and store */                                                                                        \
  FORWARD(pay, pay, pay, "requestPay", Void, Secrets(), Text, Text, Text, Text)                                  \
  FORWARD(Hwpay, hwpay, hwpay, "requestHwPay", Void, Secrets(), Text, Text, Text, Text)                          \
  FORWARD(BazaarPay, BazaarPay, bazaarPay, "requestBaZaarPay", Void, Secrets(), Text, Text, Text, Text)          \
  FORWARD(BlueStackPay, BlueStackPay, BlueStackPay, "requestBlueStackPay", Void, Secrets(), Text, Text, Text,    \
          Text)                                                                                                  \
  /* the order id first, the goods id last */                                                                   \
  INNER(iptCoinsPay, iptCoinsPay, "iptCoinsPay", Void, Secrets(), Text, Text, Text, Text)                        \
  FORWARD(CoinsPay, CoinsPay, CoinsPay, "coinsPay", Void, Secrets(), Text, Text, Text, Text)                     \
  FORWARD(FlxPay, FlxPay, FlxPay, "flxPay", Void, Secrets(), Text, Text, Text, Text, Text, Text, Double)         \
  FORWARD(VerifyFlexionOrder, verifyflexionorder, verifyflexionorder, "verifyflexionOrder", Void, Secrets(),     \
          Text)                                                                                                  \
  FORWARD(loadAllSkuDetails, loadSkuDetails, loadSkuDetails, "requestSkuDetails", Void, Secrets(), Text)         \
  FORWARD(loadAllHwSkuInfos, loadAllHwSkuInfos, loadAllHwSkuInfos, "requestHwSkuDetails", Void, Secrets(),       \
          Text)                                                                                                  \
  FORWARD(loadSubscribeDetail, loadSubscribeDetail, loadSubscribeDetail, "requestSubsDetails", Void, Secrets(),  \
          Text)                                                                                                  \
  FORWARD(loadHwSubscribeDetail, loadHwSubscribeDetail, loadHwSubscribeDetail, "requestHwSubsDetails", Void,     \
          Secrets(), Text)                                                                                       \
  FORWARD(openSubsCenter, openSubsCenter, openSubsCenter, "openSubsCenter", Void, Secrets(), Text)               \
  FORWARD(LoadProductDetailFx, LoadProductDetailFx, LoadProductDetailFx, "loadFlxProductDetail", Void,           \
          Secrets(), Text)                                                                                       \
  FORWARD(LoadBlueStackSkuDetails, LoadBlueStackSkuDetails, LoadBlueStackSkuDetails, "loadBlueStackSkuDetails",  \
          Void, Secrets(), Text)                                                                                 \
  FORWARD(JumpStore, JumpStore, jumpGoogleStore, "jumpGooglePlayStore", Void, Secrets(), Text)                   \
  /* advertising */                                                                                              \
  FORWARD(initAdSDK, initAdSDK, initAdSDK, "requestInitAdSDK", Void, Secrets())                                  \
  FORWARD(isReady, isReady, isReady, "isReady", Bool, Secrets(), Text)                                           \
  FORWARD(showAd, showAd, showAd, "showAd", Void, Secrets(), Text)                                               \
  FORWARD(InitUnityAds, InitUnityAds, initUnityAds, "initUnityAds", Void, Secrets(), Text, Bool, Bool)           \
  FORWARD(getAdId, getAdId, getAdId, "getAdId", Text, Secrets())                                                 \
  /* analytics and attribution */                                                                                \
  FORWARD(trackEvent, trackEvent, trackEvent, "trackEvent", Void, Secrets(), Text, Text, Text)                   \
  FORWARD(trackEventMoreAttribute, trackEventMoreAttribute, trackEventMoreAttribute, "trackEvent", Void,         \
          Secrets(), Text, Text)                                                                                 \
  FORWARD(firebaseEvent, firebaseEvent, firebaseEvent, "requestFireBaseEvent", Void, Secrets(), Text, Text,      \
          Text)                                                                                                  \
  FORWARD(firebaseEventMoreAttribute, firebaseEventMoreAttribute, firebaseEventMoreAttribute,                    \
          "requestFireBaseEvent", Void, Secrets(), Text, Text)                                                   \
  FORWARD(trackTTEvent, trackTTEvent, trackTTEvent, "zentTrackTTEvent", Void, Secrets(), Text, Text)             \
  FORWARD(AdJustEvent, AdJustEvent, AdJustEvent, "adjustEvent", Void, Secrets(), Text, Text)                     \
  FORWARD(AdJustPurchase, AdJustPurchase, AdJustPurchase, "ajPurchase", Void, Secrets(), Text, Text, Double,     \
          Text, Text)                                                                                            \
  FORWARD(reportEventData, dotEvent, dotEvent, "reportEventData", Void, Secrets(), Text, Text)                   \
  FORWARD(initDataSDK, initDataSDK, initDataSDK, "initDataSdk", Void, Secrets({2, 3}), Text, Text, Text, Text,   \
          Text)                                                                                                  \
  FORWARD(getFireBaseToken, getFireBaseToken, getFireBaseToken, "getFireBaseToken", Void, Secrets())             \
  FORWARD(getAppsflyerID, getAppsflyerID, getAppsflyerId, "getAppsFlyerId", Text, Secrets())                     \
  FORWARD(shareAttribution, shareAttribution, shareAttribution, "uploadShareParams", Void, Secrets(), Text,      \
          Text)                                                                                                  \
  /* community, customer service and web pages */                                                                \
  FORWARD(showForum, showForum, showForum, "showCommunity", Void, Secrets(), Int, Int, Int, Int, Text)           \
  FORWARD(closeForum, closeForum, closeForum, "dismissCommunity", Void, Secrets())                               \
  FORWARD(InitChatSDK, initConfig, initConfig, "initConfig", Void, Secrets({2}), Int, Text, Text)                \
  FORWARD(JumpToMoudle, JumpToMoudle, jumpToMoudle, "jumpToEntry", Void, Secrets(), Text)                        \
  FORWARD(UpdateRoleInfo, UpdateRoleInfo, updateRoleInfo, "updateUserInfo", Void, Secrets(), Text, Text, Text,   \
          Text, Text, Text, Text, Text)                                                                          \
  FORWARD(queryUnreadMessageNumber, queryUnreadMessageNumber, queryUnreadMessageNumber,                          \
          "queryUnreadMessageNumber", Void, Secrets())                                                           \
  FORWARD(openQuesitonWeb, openQuesitonWeb, openQuesitonWeb, "requestOpenWebView", Void, Secrets())              \
  FORWARD(loadQuestionData, loadQuestionData, loadQuestion, "loadQuestionData", Void, Secrets(), Text)           \
  FORWARD(jumpWeb, jumpWeb, jumpWeb, "jumpWeb", Void, Secrets(), Text)                                           \
  FORWARD(getOpenAppUrl, getOpenAppUrl, getOpenByUrl, "getOpenByUrl", Text, Secrets())                           \
  FORWARD(networkDiagnostics, networkDiagnostics, networkDiagnostics, "networkdiagnostics", Void, Secrets(),     \
          Text)                                                                                                  \
  FORWARD(QRCodeScan, QRCodeScan, QRCodeScan, "qrCodeScan", Void, Secrets(), Int, Text, Text)                    \
  /* device, media, sharing, permissions and consent */                                                          \
  FORWARD(getDeviceId, getDeviceId, getDeviceId, "getDeviceID", Text, Secrets())                                 \
  FORWARD(getDeviceManuf, getDeviceManuf, getDeviceManuf, "requestDeviceManuf", Text, Secrets())                 \
  FORWARD(getDeviceModel, getDeviceModel, getDeviceModel, "requestDeviceModel", Text, Secrets())                 \
  FORWARD(getDeviceLanguage, getDeviceLanguage, getDeviceLanguage, "requestDeviceLanguage", Text, Secrets())     \
  FORWARD(selectPic, selectPic, selectImage, "selectImage", Void, Secrets(), Flag)                               \
  FORWARD(selectCustomPic, selectCustomPic, selectCustomImage, "selectCustomImage", Void, Secrets(), Flag, Int,  \
          Int)                                                                                                   \
  FORWARD(copyData, copyData, copy, "copy", Bool, Secrets(), Text)                                               \
  FORWARD(showToast, showToast, showMsg, "showMsg", Void, Secrets(), Text)                                       \
  FORWARD(share, share, share, "share", Void, Secrets(), Int, Text, Text)                                        \
  FORWARD(Share, Share, share, "share", Void, Secrets(), Text, Int, Text, Text)                                  \
  FORWARD(callSDKShare, callSDKShare, callSDKShare, "requestCallSDKShare", Void, Secrets(), Text)                \
  FORWARD(NativeShare, nativeshare, sharepic, "sharePic", Void, Secrets(), Text)                                 \
  FORWARD(uploadFile, UploadFile, uploadFile, "uploadFile", Void, Secrets(), Text)                               \
  FORWARD(requestPermission, requestPermission, requestPermission, "requestPermisson", Void, Secrets(), Text,    \
          Int)                                                                                                   \
  FORWARD(showAlbumPermissonDialog, showAlbumPermissonDialog, showAlbumPermissonDialog, "showPermissonDialog",   \
          Void, Secrets())                                                                                       \
  FORWARD(openDMA, openMDA, openMDA, "openMDA", Void, Secrets(), Text, Text, Bool)                               \
  FORWARD(needShowDMA, needShowDMA, needShowDMA, "requestNeedShowDMA", Void, Secrets())                          \
  FORWARD(setProtocolState, setProtocolState, setProtocolState, "setProtocolState", Void, Secrets(), Bool, Bool, \
          Bool, Bool)                                                                                            \
  /* no effect on Android */                                                                                     \
  NOOP(openURL, openURL, Bool, false, Text)                                                                      \
  NOOP(isInstallApp, isInstallApp, Bool, false, Text)                                                            \
  NOOP(SDKGetCountry, getCountry, Text, std::string(), )                                                         \
  NOOP(GetSafeInsets, GetSafeInsets, Text, std::string(), )                                                      \
  NOOP(set_ios_af_params, set_ios_af_params, Void, , Text, Text)                                                 \
  NOOP(initStoreKitConversion, initStoreKitConversion, Void, , Text)                                             \
  NOOP(changeStoreKitConversion, changeStoreKitConversion, Void, , Text, Text)                                   \
  NOOP(saveEmailToFirebase, saveEmailToFirebase, Void, , Text)                                                   \
  NOOP(saveScoreToGameCenter, saveScoreToGameCenter, Void, , Text, Int)                                          \
  NOOP(saveAchievmentToGameCenter, saveAchievmentToGameCenter, Void, , Text, Double)                             \
  NOOP(requestIDFA, requestIDFA, Void, )                                                                         \
  NOOP(GetStorefrontInfo, GetStorefrontInfo, Void, )
// clang-format on
