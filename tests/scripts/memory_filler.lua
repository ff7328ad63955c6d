-- A table that grows until the interpreter's memory runs out: the run ends there.
local rows = {}
for i = 1, math.huge do
    rows[i] = "row " .. i
end
