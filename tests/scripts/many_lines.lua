-- The log lies under a plain file, so that its lines cannot be written; once that file is gone, a log that was
-- tried again would be written.
ov.log("line 1")
os.remove(ov.ScriptParam.plain)
for i = 2, 40 do
    ov.log("line " .. i)
end
