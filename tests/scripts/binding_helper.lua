-- Helpers of the binding scripts: each logs one line that the test program compares.

-- Logs "<label>: <values>", the values as tostring gives them, separated by blanks.
function show(label, ...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    ov.log(label .. ": " .. table.concat(parts, " "))
end

-- Calls f protected and logs "<label>: ok <results>" or "<label>: error <message>", the message
-- without its script position and with object addresses written as "(address)".
function check(label, f, ...)
    local results = table.pack(pcall(f, ...))
    if results[1] then
        show(label, "ok", table.unpack(results, 2, results.n))
    else
        local message = tostring(results[2]):gsub("^[^:]*:%d+: ", ""):gsub("%(0x%x+%)", "(address)")
        ov.log(label .. ": error " .. message)
        -- An error closes the metabase; the test model, when open, goes on with a new connection.
        if ov.test then ov.test.reconnect() end
    end
end

-- Opens the test metabase of OV_TEST_METABASE_CONNECT unless it is open: an error closes it.
function openTestMetabase()
    if not ov.mb.isOpen() then
        ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
    end
end
