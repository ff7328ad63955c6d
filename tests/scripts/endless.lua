-- Never ends by itself; the parameter "kind" says how.
local kind = ov.ScriptParam.kind
if kind == "finalizer" then
    -- Collected when the state closes, after the script has ended.
    endless = setmetatable({}, {__gc = function() while true do end end})
    return
end
ov.log("looping")
while true do
    if kind == "short sleeps" then
        ov.sleep(50)
    end
end
