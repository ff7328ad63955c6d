-- Every loader offered a precompiled chunk, from a string and from a file; each case logs
-- "<case>: refused" when the loader would not take it, else what the chunk or the error said.
local binary = string.dump(function() return "ran" end)
local path = os.tmpname()
local file = assert(io.open(path, "wb"))
file:write(binary)
file:close()

-- Runs what a loader answered: a chunk, or nothing and a message.
local function run(chunk, message)
    if type(chunk) ~= "function" then
        error(message, 0)
    end
    return chunk()
end

local function pieces(text)
    return function()
        local piece = text
        text = nil
        return piece
    end
end

local cases = {
    {"load", function() return run(load(binary)) end},
    {"load in binary mode", function() return run(load(binary, "b", "b")) end},
    {"load by pieces", function() return run(load(pieces(binary))) end},
    {"loadstring", function() return run(loadstring(binary)) end},
    {"loadfile", function() return run(loadfile(path)) end},
    {"loadfile in binary mode", function() return run(loadfile(path, "b")) end},
    {"dofile", function() return dofile(path) end},
    {"require", function() package.path = "?"; return require(path) end},
    {"load text in binary mode", function() return run(load("return 'text ran'", "text", "b")) end},
}
for _, case in ipairs(cases) do
    local ok, result = pcall(case[2])
    local refused = not ok and tostring(result):find("attempt to load a binary chunk (mode is 't')", 1, true)
    ov.log(case[1] .. ": " .. (refused and "refused" or tostring(result)))
end
os.remove(path)
