-- The entry module: the framework requires "Init" once the version check lets the game run.
-- It puts a Lua-driven component on a new scene object and listens to the event it raises.
local LuaBehaviour = Zentharo.LuaBehaviour
local XLuaEvent = Zentharo.XLuaEvent

print("Init: the Lua game starts")

XLuaEvent.AddEvent("Heartbeat", function(frame, text)
  print(string.format("Init: Heartbeat %d received: %s", frame, text))
end)

local world = Engine.GameObject.New("World")
LuaBehaviour.AddLuaComponent(world, "Game/Ticker")
