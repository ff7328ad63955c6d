ov.log("before")
ov.logError("the data are missing 100%s")
ov.log("after")
