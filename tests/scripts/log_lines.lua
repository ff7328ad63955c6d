-- Writes as many log lines as the parameter `lines` asks, each its own line of the window's log.
for i = 1, tonumber(ov.ScriptParam.lines) do
    ov.log("line " .. i)
end
