-- A Lua-driven component: counts its frames, raises "Heartbeat" each frame and ends the game
-- after a few of them.
local Ticker = {}
Ticker.__index = Ticker

local kFrames = 5

function Ticker.New(component)
  return setmetatable({ component = component, frames = 0 }, Ticker)
end

function Ticker:Awake(component)
  Zentharo.Log.Info("Ticker: awake on " .. component.gameObject.name)
end

function Ticker:Start()
  print("Ticker: started at frame " .. Engine.Time.frameCount)
end

function Ticker:Update()
  self.frames = self.frames + 1
  Zentharo.XLuaEvent.CallEvent("Heartbeat", { self.frames, "tick" })
  if self.frames == kFrames then
    print("Ticker: " .. kFrames .. " frames done, quitting")
    Engine.Application.Quit(0)
  end
end

function Ticker:OnDestroy()
  print("Ticker: destroyed")
end

return Ticker
