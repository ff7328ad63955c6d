-- Logs whether the process has the window toolkit's libraries loaded.
local maps = io.open("/proc/self/maps"):read("*a")
ov.log("window libraries loaded: " .. tostring(maps:find("libQt6", 1, true) ~= nil))
