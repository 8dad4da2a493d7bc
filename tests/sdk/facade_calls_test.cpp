// Each facade operation once, with its own argument values, against the Java call it must make.
// The expected calls are written out here, never taken from the operation list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/java_calls.hpp"
#include "sdk/sdk_testing.hpp"
#include "sdk/zentharo_sdk.hpp"

namespace zt::sdk {
namespace {

using testing::ActivityCalls;
using ::testing::ElementsAre;

class FacadeCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Java().Reset();
    ResetSdkState();
    android_ = platform::InstallAndroidPlayer();
    platform::Trace().Clear();
  }
  void TearDown() override { platform::Java().Reset(); }

  platform::AndroidPlayer android_;
};

struct Row {
  const char* name;
  std::function<void(ZentharoSDK&)> call;
  const char* printed;
};

const std::vector<Row> kRows = {
    // set-up and environment
    {"setOperation", [](ZentharoSDK& s) { s.setOperation("op"); }, R"(requestABServer(S)V "op")"},
    {"setDebug on", [](ZentharoSDK& s) { s.setDebug(true); }, R"(requestDebug(S)V "1")"},
    {"setDebug off", [](ZentharoSDK& s) { s.setDebug(false); }, R"(requestDebug(S)V "2")"},
    {"setPackName", [](ZentharoSDK& s) { s.setPackName("pk"); }, R"(setPackageName(S)V "pk")"},
    {"setDeviceId", [](ZentharoSDK& s) { s.setDeviceId("dev"); }, R"(setChatDeviceId(S)V "dev")"},
    {"GetDeviceLevel", [](ZentharoSDK& s) { s.GetDeviceLevel(); }, "getDeviceLevel()V"},
    {"SDKVersion", [](ZentharoSDK& s) { s.SDKVersion(); }, "getSDKVersion()S"},
    {"isWindowPlatform", [](ZentharoSDK& s) { s.isWindowPlatform(); }, "isWindowsPlatForm()Z"},
    // account
    {"login", [](ZentharoSDK& s) { s.login("google"); }, R"(requestLogin(S)V "google")"},
    {"loginNewAccount", [](ZentharoSDK& s) { s.loginNewAccount(); }, "requestLoginNewAccount()V"},
    {"needShowLoginLoading", [](ZentharoSDK& s) { s.needShowLoginLoading(true); },
     "needShowLoginLoading(Z)V true"},
    {"enterGame", [](ZentharoSDK& s) { s.enterGame("eg"); }, R"(enterGame(S)V "eg")"},
    {"verifyAccount", [](ZentharoSDK& s) { s.verifyAccount("va"); }, R"(verifyAccount(S)V "va")"},
    {"bind", [](ZentharoSDK& s) { s.bind("fb"); }, R"(requestBind(S)V "fb")"},
    {"unbind", [](ZentharoSDK& s) { s.unbind("vk"); }, R"(requestUnBind(S)V "vk")"},
    {"isBindFacebook", [](ZentharoSDK& s) { s.isBindFacebook(); }, "requestIsBindFaceBook()Z"},
    {"isBindGoogle", [](ZentharoSDK& s) { s.isBindGoogle(); }, "requestIsBindGoogle()Z"},
    {"isBindGPG", [](ZentharoSDK& s) { s.isBindGPG(); }, "requestIsBindGPG()Z"},
    {"isBindVK", [](ZentharoSDK& s) { s.isBindVK(); }, "requestIsBindVK()Z"},
    {"isBindThird", [](ZentharoSDK& s) { s.isBindThird("line"); }, R"(requestIsBind(S)Z "line")"},
    {"loadBindInfo", [](ZentharoSDK& s) { s.loadBindInfo("acc-1"); }, R"(requestBindInfo(S)V "acc-1")"},
    {"deleteAccount", [](ZentharoSDK& s) { s.deleteAccount(); }, "deleteAccount()V"},
    {"userId", [](ZentharoSDK& s) { s.userId(); }, "getUserId()S"},
    {"StartAuthRealName", [](ZentharoSDK& s) { s.StartAuthRealName("https://v"); },
     "startAuthRealName(S)V ***"},
    {"BindEmail", [](ZentharoSDK& s) { s.BindEmail("ac", "e@x", "pw", "cd"); },
     R"(bindEmail(SSSS)V "ac", "e@x", ***, ***)"},
    {"unBindEmail", [](ZentharoSDK& s) { s.unBindEmail("tok"); }, "unBindEmail(S)V ***"},
    {"getEmailCode", [](ZentharoSDK& s) { s.getEmailCode("e@y", "fr"); }, R"(getEmailCode(SS)V "e@y", "fr")"},
    {"verifyEmailCode", [](ZentharoSDK& s) { s.verifyEmailCode("e@z", "123"); },
     R"(verifyEmailCode(SS)V "e@z", ***)"},
    {"checkBindEmailStatus", [](ZentharoSDK& s) { s.checkBindEmailStatus("acc-2"); },
     R"(checkBindEmailStatus(S)V "acc-2")"},
    {"checkBindAccountStatus", [](ZentharoSDK& s) { s.checkBindAccountStatus("e@w"); },
     R"(checkBindAccountStatus(S)V "e@w")"},
    {"loginByEmail", [](ZentharoSDK& s) { s.loginByEmail("e@v", "pw2"); },
     R"(requestEmailLogin(SS)V "e@v", ***)"},
    {"updatePwdbyEmail", [](ZentharoSDK& s) { s.updatePwdbyEmail("tok2", "pw3"); },
     "requestUpdatePwd(SS)V ***, ***"},
    // payment and store
    {"pay", [](ZentharoSDK& s) { s.pay("g1", "o1", "s1", "r1"); },
     R"(requestPay(SSSS)V "g1", "o1", "s1", "r1")"},
    {"Hwpay", [](ZentharoSDK& s) { s.Hwpay("g2", "o2", "s2", "r2"); },
     R"(requestHwPay(SSSS)V "g2", "o2", "s2", "r2")"},
    {"BazaarPay", [](ZentharoSDK& s) { s.BazaarPay("g3", "o3", "s3", "r3"); },
     R"(requestBaZaarPay(SSSS)V "g3", "o3", "s3", "r3")"},
    {"BlueStackPay", [](ZentharoSDK& s) { s.BlueStackPay("p4", "o4", "s4", "r4"); },
     R"(requestBlueStackPay(SSSS)V "p4", "o4", "s4", "r4")"},
    {"iptCoinsPay", [](ZentharoSDK& s) { s.iptCoinsPay("g", "o", "s", "r"); },
     R"(iptCoinsPay(SSSS)V "o", "s", "r", "g")"},
    {"CoinsPay", [](ZentharoSDK& s) { s.CoinsPay("s5", "r5", "p5", "o5"); },
     R"(coinsPay(SSSS)V "s5", "r5", "p5", "o5")"},
    {"FlxPay", [](ZentharoSDK& s) { s.FlxPay("g6", "s6", "r6", "o6", "p6", "EUR", 4.5); },
     R"(flxPay(SSSSSSD)V "g6", "s6", "r6", "o6", "p6", "EUR", 4.5)"},
    {"VerifyFlexionOrder", [](ZentharoSDK& s) { s.VerifyFlexionOrder("parms"); },
     R"(verifyflexionOrder(S)V "parms")"},
    {"loadAllSkuDetails", [](ZentharoSDK& s) { s.loadAllSkuDetails("ids1"); },
     R"(requestSkuDetails(S)V "ids1")"},
    {"loadAllHwSkuInfos", [](ZentharoSDK& s) { s.loadAllHwSkuInfos("ids2"); },
     R"(requestHwSkuDetails(S)V "ids2")"},
    {"loadSubscribeDetail", [](ZentharoSDK& s) { s.loadSubscribeDetail("ids3"); },
     R"(requestSubsDetails(S)V "ids3")"},
    {"loadHwSubscribeDetail", [](ZentharoSDK& s) { s.loadHwSubscribeDetail("ids4"); },
     R"(requestHwSubsDetails(S)V "ids4")"},
    {"openSubsCenter", [](ZentharoSDK& s) { s.openSubsCenter("sub"); }, R"(openSubsCenter(S)V "sub")"},
    {"LoadProductDetailFx", [](ZentharoSDK& s) { s.LoadProductDetailFx("pids"); },
     R"(loadFlxProductDetail(S)V "pids")"},
    {"LoadBlueStackSkuDetails", [](ZentharoSDK& s) { s.LoadBlueStackSkuDetails("bids"); },
     R"(loadBlueStackSkuDetails(S)V "bids")"},
    {"JumpStore", [](ZentharoSDK& s) { s.JumpStore("com.x"); }, R"(jumpGooglePlayStore(S)V "com.x")"},
    // advertising
    {"initAdSDK", [](ZentharoSDK& s) { s.initAdSDK(); }, "requestInitAdSDK()V"},
    {"isReady", [](ZentharoSDK& s) { s.isReady("unit1"); }, R"(isReady(S)Z "unit1")"},
    {"showAd", [](ZentharoSDK& s) { s.showAd("unit2"); }, R"(showAd(S)V "unit2")"},
    {"InitUnityAds", [](ZentharoSDK& s) { s.InitUnityAds("ug", true, false); },
     R"(initUnityAds(SZZ)V "ug", true, false)"},
    {"getAdId", [](ZentharoSDK& s) { s.getAdId(); }, "getAdId()S"},
    // analytics and attribution
    {"trackEvent", [](ZentharoSDK& s) { s.trackEvent("te", "tk", "tv"); },
     R"(trackEvent(SSS)V "te", "tk", "tv")"},
    {"trackEventMoreAttribute", [](ZentharoSDK& s) { s.trackEventMoreAttribute("tm", "{}"); },
     R"(trackEvent(SS)V "tm", "{}")"},
    {"firebaseEvent", [](ZentharoSDK& s) { s.firebaseEvent("fe", "fk", "fv"); },
     R"(requestFireBaseEvent(SSS)V "fe", "fk", "fv")"},
    {"firebaseEventMoreAttribute", [](ZentharoSDK& s) { s.firebaseEventMoreAttribute("fm", "[]"); },
     R"(requestFireBaseEvent(SS)V "fm", "[]")"},
    {"trackTTEvent", [](ZentharoSDK& s) { s.trackTTEvent("tt", "tp"); },
     R"(zentTrackTTEvent(SS)V "tt", "tp")"},
    {"AdJustEvent", [](ZentharoSDK& s) { s.AdJustEvent("at", "ap"); }, R"(adjustEvent(SS)V "at", "ap")"},
    {"AdJustPurchase", [](ZentharoSDK& s) { s.AdJustPurchase("pt", "pp", 0.25, "USD", "po"); },
     R"(ajPurchase(SSDSS)V "pt", "pp", 0.25, "USD", "po")"},
    {"reportEventData", [](ZentharoSDK& s) { s.reportEventData("rn", "rv"); },
     R"(reportEventData(SS)V "rn", "rv")"},
    {"initDataSDK", [](ZentharoSDK& s) { s.initDataSDK("https://d", "sid", "sec", "aes", "did"); },
     R"(initDataSdk(SSSSS)V "https://d", "sid", ***, ***, "did")"},
    {"getFireBaseToken", [](ZentharoSDK& s) { s.getFireBaseToken(); }, "getFireBaseToken()V"},
    {"getAppsflyerID", [](ZentharoSDK& s) { s.getAppsflyerID(); }, "getAppsFlyerId()S"},
    {"shareAttribution", [](ZentharoSDK& s) { s.shareAttribution("sv", "rl"); },
     R"(uploadShareParams(SS)V "sv", "rl")"},
    // community, customer service and web pages
    {"showForum", [](ZentharoSDK& s) { s.showForum(1, 2, 3, 4, "https://f"); },
     R"(showCommunity(IIIIS)V 1, 2, 3, 4, "https://f")"},
    {"closeForum", [](ZentharoSDK& s) { s.closeForum(); }, "dismissCommunity()V"},
    {"InitChatSDK", [](ZentharoSDK& s) { s.InitChatSDK(3, "pub", "sign"); },
     R"(initConfig(ISS)V 3, "pub", ***)"},
    {"JumpToMoudle", [](ZentharoSDK& s) { s.JumpToMoudle("faq"); }, R"(jumpToEntry(S)V "faq")"},
    {"UpdateRoleInfo",
     [](ZentharoSDK& s) { s.UpdateRoleInfo("en", "sa", "ca", "pl", "sv", "nk", "hb", "dv"); },
     R"(updateUserInfo(SSSSSSSS)V "en", "sa", "ca", "pl", "sv", "nk", "hb", "dv")"},
    {"queryUnreadMessageNumber", [](ZentharoSDK& s) { s.queryUnreadMessageNumber(); },
     "queryUnreadMessageNumber()V"},
    {"openQuesitonWeb", [](ZentharoSDK& s) { s.openQuesitonWeb(); }, "requestOpenWebView()V"},
    {"loadQuestionData", [](ZentharoSDK& s) { s.loadQuestionData("{q}"); }, R"(loadQuestionData(S)V "{q}")"},
    {"jumpWeb", [](ZentharoSDK& s) { s.jumpWeb("jw"); }, R"(jumpWeb(S)V "jw")"},
    {"getOpenAppUrl", [](ZentharoSDK& s) { s.getOpenAppUrl(); }, "getOpenByUrl()S"},
    {"networkDiagnostics", [](ZentharoSDK& s) { s.networkDiagnostics("https://n"); },
     R"(networkdiagnostics(S)V "https://n")"},
    {"QRCodeScan", [](ZentharoSDK& s) { s.QRCodeScan(9, "rid", "rname"); },
     R"(qrCodeScan(ISS)V 9, "rid", "rname")"},
    // device, media, sharing, permissions and consent
    {"getDeviceId", [](ZentharoSDK& s) { s.getDeviceId(); }, "getDeviceID()S"},
    {"getDeviceManuf", [](ZentharoSDK& s) { s.getDeviceManuf(); }, "requestDeviceManuf()S"},
    {"getDeviceModel", [](ZentharoSDK& s) { s.getDeviceModel(); }, "requestDeviceModel()S"},
    {"getDeviceLanguage", [](ZentharoSDK& s) { s.getDeviceLanguage(); }, "requestDeviceLanguage()S"},
    {"selectPic", [](ZentharoSDK& s) { s.selectPic(true); }, R"(selectImage(S)V "1")"},
    {"selectCustomPic", [](ZentharoSDK& s) { s.selectCustomPic(false, 200, 300); },
     R"(selectCustomImage(SII)V "2", 200, 300)"},
    {"copyData", [](ZentharoSDK& s) { s.copyData("clip"); }, R"(copy(S)Z "clip")"},
    {"showToast", [](ZentharoSDK& s) { s.showToast("hi"); }, R"(showMsg(S)V "hi")"},
    {"share", [](ZentharoSDK& s) { s.share(7, "s", "r"); }, R"(share(ISS)V 7, "s", "r")"},
    {"Share", [](ZentharoSDK& s) { s.Share("fb", 2, "p", "t"); }, R"(share(SISS)V "fb", 2, "p", "t")"},
    {"callSDKShare", [](ZentharoSDK& s) { s.callSDKShare("https://i"); },
     R"(requestCallSDKShare(S)V "https://i")"},
    {"NativeShare", [](ZentharoSDK& s) { s.NativeShare("/p.png"); }, R"(sharePic(S)V "/p.png")"},
    {"uploadFile", [](ZentharoSDK& s) { s.uploadFile("/f.log"); }, R"(uploadFile(S)V "/f.log")"},
    {"requestPermission", [](ZentharoSDK& s) { s.requestPermission("cam", 5); },
     R"(requestPermisson(SI)V "cam", 5)"},
    {"showAlbumPermissonDialog", [](ZentharoSDK& s) { s.showAlbumPermissonDialog(); },
     "showPermissonDialog()V"},
    {"openDMA", [](ZentharoSDK& s) { s.openDMA("u", "p", true); }, R"(openMDA(SSZ)V "u", "p", true)"},
    {"needShowDMA", [](ZentharoSDK& s) { s.needShowDMA(); }, "requestNeedShowDMA()V"},
    {"setProtocolState", [](ZentharoSDK& s) { s.setProtocolState(true, false, false, true); },
     "setProtocolState(ZZZZ)V true, false, false, true"},
};

TEST_F(FacadeCallsTest, EachOperationMakesItsOneJavaCall) {
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    platform::Trace().Clear();
    row.call(*ZentharoSDK::getInstance());
    EXPECT_THAT(ActivityCalls(), ElementsAre(row.printed));
  }
}

TEST_F(FacadeCallsTest, ResultsPassBackUnchanged) {
  using platform::ExpandSignature;
  using platform::JavaStubClass;
  auto& activity = *android_.activityClass;
  activity.Method("requestIsBindFaceBook", ExpandSignature("()Z"), JavaStubClass::Returns(true));
  activity.Method("copy", ExpandSignature("(S)Z"), JavaStubClass::Returns(true));
  activity.Method("getUserId", ExpandSignature("()S"), JavaStubClass::Returns(util::NullableText("uid-42")));
  activity.Method("getAdId", ExpandSignature("()S"), JavaStubClass::Returns(util::NullableText()));
  auto& sdk = *ZentharoSDK::getInstance();

  EXPECT_TRUE(sdk.isBindFacebook());
  EXPECT_FALSE(sdk.isBindGoogle());
  EXPECT_TRUE(sdk.copyData("x"));
  EXPECT_EQ(sdk.userId(), util::NullableText("uid-42"));
  EXPECT_EQ(sdk.getAdId(), std::nullopt);  // a null String stays null
}

}  // namespace
}  // namespace zt::sdk
