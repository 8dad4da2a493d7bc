/*
 * Holds callback names as compile-time constants, with no logic or state. The receiver table in
 * zentharo_sdk_listener.cpp spells its names out again, so changing a value here does not change
 * what is received. That table is matched exactly, letter case included.
 */
#pragma once
// The names of the callbacks the platform SDK sends to the listener's scene object. Nothing reads
// them: they document what the SDK sends (some have no receiver, see zentharo_sdk_listener.hpp).
#include <string_view>

namespace zt::sdk {

struct ZentEvent {
  static constexpr std::string_view INITSUCCESS = "onInitSuccess";
  static constexpr std::string_view INITFAILED = "onInitFailed";
  static constexpr std::string_view LOGINSUCCESS = "onZentLoginSuccess";
  static constexpr std::string_view LOGINFAILED = "onZentLoginFailed";
  static constexpr std::string_view CANCELLOGIN = "onZentCancelLogin";
  static constexpr std::string_view BINDSUCCESS = "onZentBindSuccess";
  static constexpr std::string_view BINDFAILED = "onZentBindFailed";
  static constexpr std::string_view BINDCANCEL = "onZentBindCancel";
  // The prefixes are irregular: both unbind results start with "unbindZent" while the cancel below
  // is "onZentUnBindCancel", so no name can be derived from its neighbours.
  static constexpr std::string_view UNBINDFAILED = "unbindZentFailed";
  static constexpr std::string_view UNBINDSUCCESS = "unbindZentSuccess";
  static constexpr std::string_view UNBINDCANCEL = "onZentUnBindCancel";
  static constexpr std::string_view PAYSUCCESS = "onZentPaySuccess";
  static constexpr std::string_view PAYFAILED = "onZentPayFailed";
  static constexpr std::string_view PAYCANCEL = "onZentPayCancel";
  static constexpr std::string_view SKUSUCCESS = "onZentSkuSuccess";
  static constexpr std::string_view SKUFAILED = "onZentSkuFailed";
  static constexpr std::string_view FIREBASETOKEN = "fireBaseToken";
  static constexpr std::string_view REWARDADLOADSTATECHANGED = "onRewardLoadStateChanged";
  static constexpr std::string_view REWARDADPLAYSTATECHANGED = "onRewardPlayStateChanged";
  static constexpr std::string_view VERIFYRESULT = "verifyResult";
  // The listener hands this one to simpleHead; callback and operation names often differ.
  static constexpr std::string_view SIMPEHEAD = "customHead";
  static constexpr std::string_view BINDINFO = "loadBindInfo";
  // This name and the next two have no row in the listener's table, so IsReceiver answers false
  // for them.
  static constexpr std::string_view QUESTIONINFO = "loadQuestionDataForResult";
  static constexpr std::string_view FINISHQUESTION = "finishExamine";
  static constexpr std::string_view DIAGNOSISNETWORKEND = "diagnosisNetworkEnd";
  static constexpr std::string_view GET_EMAIL_CODE = "getEmailCode";
  // Has a row without an operation: IsReceiver answers true, yet the message has no effect.
  static constexpr std::string_view CHECK_BIND_STATUS = "checkBindStatus";
  // Neither this name nor the next has a row in the listener's table.
  static constexpr std::string_view VERIFY_EMAIL_CODE = "verifyEmailCode";
  static constexpr std::string_view UPDATE_PWD_RESULT = "updatePwdResult";
  static constexpr std::string_view DELETE_ACCOUNT_RESULT = "deleteResult";
  static constexpr std::string_view CHECK_BIND_ACCOUNT_STATUS = "checkBindAccountStatus";
  static constexpr std::string_view UNREAD_MESSGE_NUM = "zentUnReadMessage";
  // The only value written with underscores; the listener's row uses the same spelling.
  static constexpr std::string_view DMA_AUTH_RESULT = "dma_auth_result";
  static constexpr std::string_view ZENT_CUSTOMER_SDK_INIT = "zentCustomerSdkInit";
  static constexpr std::string_view STORE_FRONT_INFO_RESULT = "getStorefrontInfoResult";
  static constexpr std::string_view INIT_UNITY_ADS_RESULT = "zentUnityAdsInitResult";
};

}  // namespace zt::sdk
