-- The game-server connection: the network manager calls OnConnect, OnSocket and OnDisconnect on
-- this module. The game sends one greeting once connected, prints the server's reply and quits.
local Network = {}

local kGreeting = "hello from the Lua game"
local kRequestId = 1

-- "host:port" -> host, port; nil when the address is not of that form.
local function SplitAddress(address)
  local host, port = string.match(address, "^(.+):(%d+)$")
  if not host then return nil end
  return host, tonumber(port)
end

-- Connects to the game server at "host:port"; raises an error for a malformed address.
function Network.Connect(address)
  local host, port = SplitAddress(address)
  if not host then error("Net/Network: game server address is not host:port: " .. tostring(address)) end
  print(string.format("Network: connecting to %s:%d", host, port))
  Zentharo.NetworkManager.Instance:ConnectServer(host, port)
end

function Network:OnConnect()
  print("Network: connected, sending greeting")
  Zentharo.NetworkManager.Instance:SendMessage(kGreeting, "Greeting", kRequestId)
end

function Network:OnSocket(packetId, msgName, reqId, data)
  print(string.format("Network: received packet %d %s #%d: %s", packetId, msgName, reqId, data))
  if reqId == kRequestId then
    Zentharo.NetworkManager.Instance:Close()
    Engine.Application.Quit(0)
  end
end

function Network:OnDisconnect()
  print("Network: disconnected")
end

return Network
