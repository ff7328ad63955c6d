ov.log("never runs"
local = 3
