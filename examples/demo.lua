-- The demo job: shows the script host at work. It grows with the system: later it opens a fresh
-- metabase on the embedded store, builds attributes, runs tasks and prints the hypotheses found.

local who = ov.ScriptParam.who or "world"
local rounds = tonumber(ov.ScriptParam.rounds or "3")

ov.logIndentUp("Greeting")
ov.log("Hello, " .. who .. "!")
ov.log("Orveda root folder: " .. ov.getOVRootFolder())
ov.log("Script folder: " .. ov.getScriptFolder())
ov.logIndentDown()

ov.logIndentUp("Counting")
local sum = 0
for round = 1, rounds do
    sum = sum + round
    ov.log(string.format("round %d: running sum %d", round, sum))
    ov.sleep(100)
end
ov.logIndentDown()

ov.log("Done: " .. rounds .. " rounds, sum " .. sum)
