-- The client's main script: run once at start-up, before the game's singletons exist.
-- It defines the functions the client calls and tries each binding once.

local function log(fmt, ...)
  print(string.format("[kavmain] " .. fmt, ...))
end

-- Protobuf messages the client hands over ("acceptProtoMsgString"): decoded by type name.
-- Answers the number of fields that arrived (0 for a type the script cannot read).
function acceptProtoMsgString(typeName, bytes, size)
  local ok, message = pcall(pb.decode, typeName, bytes)
  if not ok then
    log("cannot read %s (%d bytes): %s", typeName, size, tostring(message))
    return 0
  end
  local fields = 0
  for _ in pairs(message) do fields = fields + 1 end
  log("%s: %d bytes, %d fields", typeName, size, fields)
  return fields
end

-- Called by the login screen with one text, and with none.
function functionTestParam(param)
  log("functionTestParam(%s)", tostring(param))
  return "param:" .. tostring(param)
end

function functest()
  log("functest()")
  return "functest"
end

-- pb: one round trip.
local hero = { dwbaseid = 1001, qwthisid = "81985529216486895", level = 12 }
local bytes = pb.encode("msg.heroinfo", hero)
local back = pb.decode("msg.heroinfo", bytes)
log("pb: msg.heroinfo %d bytes, level %d, id %s", #bytes, back.level, tostring(back.qwthisid))

-- CocosBuilder: the banner document with its grow-in timeline; kept for the first scene.
kavBanner = ccb.readNodeGraph("ccb/script_banner.ccbi")
if kavBanner then
  log("ccb: banner read, timeline 'show' %s", ccb.runAnimation(kavBanner, "show") and "started" or "missing")
else
  log("ccb: banner not found")
end

-- Web socket: the loopback echo server, when it runs; either way the result is logged.
kavSocket = WebSocket.open("ws://127.0.0.1:18083/echo", {
  onOpen = function(ws)
    log("web socket: open")
    ws:send("hello from kavmain")
  end,
  onMessage = function(ws, text)
    log("web socket: echo '%s'", text)
    ws:close()
  end,
  onClose = function(ws)
    log("web socket: closed")
    kavSocket = nil
  end,
  onError = function(ws, code)
    log("web socket: error %d (no echo server on 127.0.0.1:18083)", code)
    kavSocket = nil
  end,
})

log("main script done")
