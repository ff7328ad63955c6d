ov.log("sleeping")
ov.sleep(300000)
ov.log("woke up")
