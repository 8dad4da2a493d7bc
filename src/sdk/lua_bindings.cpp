// Script bindings of the SDK. Texts may be nil where the SDK takes a text: they reach the Java
// side as null. The facade carries every SDK operation (the rows of sdk_rows.hpp). The engine
// bindings come first: the listener is an Engine.Component. InitSdk.zentharoSDKInstance is the
// facade object (nil until the component sets it).
#include "sdk/lua_bindings.hpp"

#include "lua/kit.hpp"
#include "sdk/init_sdk.hpp"
#include "sdk/sdk_event_handler.hpp"
#include "sdk/sdk_rows.hpp"
#include "sdk/zentharo_sdk.hpp"
#include "sdk/zentharo_sdk_listener.hpp"

namespace zt::sdk {
namespace {

// The getter, the constants and a few methods are listed by hand; the row list then adds one
// method for each row that it gives to the binding macro. An operation added to such a row reaches
// scripts with no further edit here, while an operation outside the rows needs its own line in the
// chain.
void RegisterFacade(lua_State* L) {
  using S = ZentharoSDK;
  lua::ClassBinder<S> binder(L, "zentharosdk", "ZentharoSDK");
  // setListener is bound through a lambda that takes a plain ZentharoSDKListener pointer, so the
  // script argument has to be an object bound as that listener or as a type that names it as a
  // base, such as the event handler.
  binder.Static("getInstance", &S::getInstance)
      .Constant("FACEBOOK", S::FACEBOOK)
      .Constant("GOOGLE", S::GOOGLE)
      .Constant("APPLE", S::APPLE)
      .Constant("LINE", S::LINE)
      .Constant("VK", S::VK)
      .Constant("GPG", S::GPG)
      .Constant("TOURIST", S::TOURIST)
      .Constant("GAMECENTER", S::GAMECENTER)
      .Constant("HUAWEI", S::HUAWEI)
      .Constant("TWITTER", S::TWITTER)
      .Constant("LOADING", S::LOADING)
      .Constant("LOADED", S::LOADED)
      .Constant("LOAD_FAILED", S::LOAD_FAILED)
      .Constant("PLAY_CLOSE", S::PLAY_CLOSE)
      .Constant("PLAY_END", S::PLAY_END)
      .Constant("PLAY_FAILED", S::PLAY_FAILED)
      .Constant("PLAY_SUCCESS", S::PLAY_SUCCESS)
      .Constant("RELEASE", S::RELEASE)
      .Constant("BETA", S::BETA)
      .Constant("FORMAL", S::FORMAL)
      .Constant("ADVANCE", S::ADVANCE)
      .Method("init", &S::init)
      .Method("setListener", [](S& sdk, ZentharoSDKListener* listener) { sdk.setListener(listener); })
      .Method("checkDeviceSupportASTC", &S::checkDeviceSupportASTC)
      .Method("ISSupportASTC", &S::ISSupportASTC)
      .Method("iptCoinsPay", &S::iptCoinsPay);
// The row's first field serves twice, as the script name and as the member's name, and the
// variadic part swallows the remaining fields. A row whose first field is foo becomes
// binder.Method("foo", &S::foo), so renaming the member also renames what scripts call.
#define ZT_SDK_BIND(facade, ...) binder.Method(#facade, &S::facade);
#define ZT_SDK_SKIP(...)
  // The list takes one macro for each kind of row. The first and third kinds are bound alike; the
  // second gets the macro that expands to nothing, so its rows leave no method here.
  ZT_SDK_ROWS(ZT_SDK_BIND, ZT_SDK_SKIP, ZT_SDK_BIND)
#undef ZT_SDK_BIND
#undef ZT_SDK_SKIP
  lua::ClassBinder<ZentharoSDKChina>(L, "zentharosdk", "ZentharoSDKChina")
      .Static("getInstance", &ZentharoSDKChina::getInstance);
}

// Scripts hand the listener to setListener; it has no constructor of its own.
void RegisterListener(lua_State* L) {
  lua::ClassBinder<ZentharoSDKListener>(L, "zentharosdk", "ZentharoSDKListener").Base<platform::Component>();
}

// token and hasGMS are bound as static properties, one value for the whole program, while
// keyboardHeight belongs to a handler object. Instance is a property over a function: reading it
// from a script runs H::Instance(), which creates the handler if there is none.
void RegisterEventHandler(lua_State* L) {
  using H = ZentharoSDKEventHandler;
  lua::ClassBinder<H> binder(L, "Zentharo", "ZentharoSDKEventHandler");
  binder.Base<platform::Component>()
      .Base<ZentharoSDKListener>()
      .StaticProperty("Instance", &H::Instance)
      .StaticProperty("token", &H::token)
      .StaticProperty("hasGMS", &H::hasGMS)
      .Property("keyboardHeight", &H::keyboardHeight)
      .Method("Dispose", &H::Dispose)
      .Method("GetStoreChannel", &H::GetStoreChannel)
      .Method("GetKeyboardHeight", &H::GetKeyboardHeight)
      .Method("GetGMSStatus", &H::GetGMSStatus);
#define ZT_SDK_BIND_EVENT(name) binder.InstanceEvent(#name, &H::name);
#define ZT_SDK_BIND_OPERATION(name) binder.Method(#name, &H::name);
  // Both operation slots get the same macro, because a member pointer carries its own parameter
  // list: operations with a text and operations without one bind in the same way.
  ZT_SDK_HANDLER_EVENTS(ZT_SDK_BIND_EVENT)
  ZT_SDK_LISTENER_OPERATIONS(ZT_SDK_BIND_OPERATION, ZT_SDK_BIND_OPERATION)
  ZT_SDK_HANDLER_OWN_OPERATIONS(ZT_SDK_BIND_OPERATION)
#undef ZT_SDK_BIND_EVENT
#undef ZT_SDK_BIND_OPERATION
}

// JavaCallLua is the one method bound on an object; the rest is static, so scripts reach it
// through the class without holding the component.
void RegisterInitSdk(lua_State* L) {
  using S = InitSdk;
  lua::ClassBinder<S> binder(L, "Zentharo", "InitSdk");
  binder.Base<platform::Component>()
      .Method("JavaCallLua", &S::JavaCallLua)
      .StaticProperty("topNotchHeight", &S::topNotchHeight)
      .StaticProperty("bottomNotchHeight", &S::bottomNotchHeight)
      .StaticProperty("firebaseToken", &S::firebaseToken)
      .StaticProperty("storeChannel", &S::storeChannel)
      .StaticProperty("AndroidSDKVersion", &S::AndroidSDKVersion)
      .Static("InitBuglyInfo", &S::InitBuglyInfo)
      .Static("GetChannel", &S::GetChannel)
      .Static("JumpStore", &S::JumpStore)
      .Static("GetStorefrontInfo", &S::GetStorefrontInfo)
      .Static("RequestIDFA", &S::RequestIDFA)
      .Static("Login", &S::Login)
      .Static("LoadAllSkuDetails", &S::LoadAllSkuDetails)
      .Static("LoadSubscribeDetail", &S::LoadSubscribeDetail)
      .Static("AptoidePay", &S::AptoidePay)
      .Static("InitUnityAds", &S::InitUnityAds)
      .Static("StartAuthRealName", &S::StartAuthRealName)
      .Static("Base64ToImg", &S::Base64ToImg)
      .Static("GetAppleSafeArea", &S::GetAppleSafeArea)
      .Static("ForceCrash", &S::ForceCrash)
      .Static("SaveEmailToFirebase", &S::SaveEmailToFirebase)
      .Static("SaveScoreToGameCenter", &S::SaveScoreToGameCenter)
      .Static("SaveAchievementToGameCenter", &S::SaveAchievementToGameCenter)
      .Static("GoBack", &S::GoBack)
      .Static("GoForWard", &S::GoForWard)
      .Static("Reload", &S::Reload)
      .StaticProperty("Stage", &InitSdk::Stage)
      .StaticProperty("LocalVersion", &InitSdk::LocalVersion)
      .StaticProperty("PkgVersion", &InitSdk::PkgVersion)
      .StaticProperty("zentharoSDKInstance", &InitSdk::zentharoSDKInstance)
      .StaticProperty("zentharoSDKChinaInstance", &InitSdk::zentharoSDKChinaInstance)
      .Static("Init", &InitSdk::Init)
      .Static("GetCountry", &InitSdk::GetCountry)
      .Static("OpenBrowser", &InitSdk::OpenBrowser)
      .Static("AFEvent", &InitSdk::AFEvent)
      .Static("FirebaseEvent", &InitSdk::FirebaseEvent)
      .Static("FirebaseEventMoreAttribute", &InitSdk::FirebaseEventMoreAttribute)
      .Static("AFEventAndFirebaseEvent", &InitSdk::AFEventAndFirebaseEvent)
      .Static("TrackTTEvent", &InitSdk::TrackTTEvent)
      .Static("AFLoginEvent", &InitSdk::AFLoginEvent)
      .Static("TrackGameEvent", &InitSdk::TrackGameEvent);
// Only the row's name is used, for the script and for the member; the other fields are dropped,
// since the function's own signature already gives its arguments and result.
#define ZT_INIT_SDK_BIND(name, ...) binder.Static(#name, &S::name);
  ZT_INIT_SDK_DIRECT(ZT_INIT_SDK_BIND)
  ZT_INIT_SDK_FORWARDS(ZT_INIT_SDK_BIND)
#undef ZT_INIT_SDK_BIND
}

}  // namespace

// A type is registered before the types that build on it. The listener comes first because the
// facade's setListener takes one and the event handler names it as a base class.
void RegisterSdkBindings(lua_State* L) {
  RegisterListener(L);
  RegisterFacade(L);
  RegisterEventHandler(L);
  RegisterInitSdk(L);
  RegisterDeviceServiceBindings(L);
}

}  // namespace zt::sdk
