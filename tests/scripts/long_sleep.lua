ov.log("sleeping")
ov.sleep(20000)
ov.log("woke up")
