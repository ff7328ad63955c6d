-- Arguments that ov functions must refuse: each call is made protected and logs "<case>: <message>"
-- (without the script position), or "<case>: ok" when it was accepted.
local function report(label, ok, message)
    ov.log(label .. ": " .. (ok and "ok" or tostring(message):gsub("^[^:]*:%d+: ", "")))
end

-- Called with no argument right after a block left a number and a text in the slots above the
-- caller's stack, where a reader that ignores the argument count would find them.
local function callBare(f)
    do
        local p, q = "A", 3000
    end
    f()
end
for _, name in ipairs({"sleep", "logError", "logWarning", "logInfo", "setLogVerbosityLevel",
                       "setOSCurrentDirectory"}) do
    report("bare " .. name, pcall(callBare, ov[name]))
end

-- Numbers that no integer holds.
local huge, nan = 1e300, 0 / 0
local numbers = {
    {"sleep nan", ov.sleep, nan},
    {"sleep huge", ov.sleep, huge},
    {"sleep -huge", ov.sleep, -huge},
    {"verbosity nan", ov.setLogVerbosityLevel, nan},
    {"verbosity -huge", ov.setLogVerbosityLevel, -huge},
    {"log huge level", ov.log, huge, "not shown"},
    {"log -huge level", ov.log, -huge, "shown at -huge"},
    {"log nan level", ov.log, nan, "shown at nan"},
    {"empty line huge level", ov.logEmptyLine, huge},
}
for _, case in ipairs(numbers) do
    report(case[1], pcall(case[2], table.unpack(case, 3)))
end
