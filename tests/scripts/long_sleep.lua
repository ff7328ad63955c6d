-- Sleeps five minutes, or as many milliseconds as the parameter `ms` asks.
ov.log("sleeping")
ov.sleep(ov.ScriptParam.ms and tonumber(ov.ScriptParam.ms) or 300000)
ov.log("woke up")
