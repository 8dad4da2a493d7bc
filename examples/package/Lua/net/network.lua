-- The game-server connection: the network manager calls OnConnect, OnSocket and OnDisconnect on
-- this module. Messages are protocol buffers: the descriptor set comes from the script archive
-- "Lua/clientNet.zip". The game sends one greeting once connected, prints the server's reply and
-- quits.
local pb = require "pb"

local Network = {}

local kArchive = "clientNet.zip"
local kRequestId = 1

-- "host:port" -> host, port; nil when the address is not of that form.
local function SplitAddress(address)
  local host, port = string.match(address, "^(.+):(%d+)$")
  if not host then return nil end
  return host, tonumber(port)
end

-- Loads the message types from the script archive; raises an error when it has none. The archive
-- is read from the documents (a package file inside an APK has no plain path), so the packaged
-- copy goes there first unless the documents already hold one.
local function LoadProtocol()
  local ResMgr = Zentharo.ResMgr
  local archivePath = "Lua/" .. kArchive
  if not Zentharo.KResourceModule.TryGetDocumentResourceUrl(archivePath, false) then
    ResMgr.CopyFile(archivePath)
  end
  ResMgr.doPreloadLua("", kArchive)
  local descriptor = ResMgr.GetPbFile()
  if not descriptor then error("Net/Network: no protocol descriptor in Lua/" .. kArchive) end
  local ok, reason = pb.load(descriptor)
  if not ok then error("Net/Network: the protocol descriptor does not load: " .. reason) end
end

-- Connects to the game server at "host:port"; raises an error for a malformed address.
function Network.Connect(address)
  local host, port = SplitAddress(address)
  if not host then error("Net/Network: game server address is not host:port: " .. tostring(address)) end
  LoadProtocol()
  print(string.format("Network: connecting to %s:%d", host, port))
  Zentharo.NetworkManager.Instance:ConnectServer(host, port)
end

function Network:OnConnect()
  print("Network: connected, sending greeting")
  local greeting = assert(pb.encode("example.Greeting", {
    text = "hello from the Lua game",
    client_version = Zentharo.Version.GetLocalVersion().String,
    tags = { "example", "lua" },
  }))
  Zentharo.NetworkManager.Instance:SendMessage(greeting, "Greeting", kRequestId)
end

function Network:OnSocket(packetId, msgName, reqId, data)
  if msgName ~= "GreetingReply" then
    print(string.format("Network: received packet %d %s #%d (%d bytes)", packetId, msgName, reqId, #data))
    return
  end
  local reply, reason = pb.decode("example.GreetingReply", data)
  if not reply then
    print("Network: the reply does not decode: " .. reason)
  else
    print(string.format("Network: received packet %d %s #%d: %s (greeting %d, echo: %s)", packetId, msgName,
      reqId, reply.text, reply.greetings, reply.echo and reply.echo.text or "none"))
  end
  if reqId == kRequestId then
    Zentharo.NetworkManager.Instance:Close()
    Engine.Application.Quit(reply and 0 or 1)
  end
end

function Network:OnDisconnect()
  print("Network: disconnected")
end

return Network
