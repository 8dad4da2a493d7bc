-- The entry module: the framework requires "Init" once the version check lets the game run.
-- It puts a Lua-driven component on a new scene object and listens to the event it raises.
-- With a game server in the package config the game talks to it and quits on its reply;
-- without one the ticker ends the game after a few frames.
local LuaBehaviour = Zentharo.LuaBehaviour
local XLuaEvent = Zentharo.XLuaEvent

print("Init: the Lua game starts")

XLuaEvent.AddEvent("Heartbeat", function(frame, text)
  print(string.format("Init: Heartbeat %d received: %s", frame, text))
end)

-- On the Android profile the SDK logs in (the headless activity answers at the next frame).
if Zentharo.InitSdk.zentharoSDKInstance then
  Zentharo.ZentharoSDKEventHandler.Instance:OnLoginSuccess("+", function(result)
    print("Init: SDK login answered " .. result)
  end)
  Zentharo.InitSdk.Login("google")
end

local gameServer = Zentharo.GateConfig.GetValue("GameServer")
if gameServer then
  -- The same table the network manager binds as its module.
  Zentharo.LuaModule.Instance:Import("Net/Network").Connect(gameServer)
else
  local world = Engine.GameObject.New("World")
  LuaBehaviour.AddLuaComponent(world, "Game/Ticker")
end
