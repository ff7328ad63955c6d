ov.log("limit is " .. ov.ScriptParam.limit)
