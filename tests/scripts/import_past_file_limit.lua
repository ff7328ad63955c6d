-- The text file rows.txt of the parameter folder imported into a new database file there, data.mdb.
ov.data.importTXT{pathNameSrc = ov.ScriptParam.folder .. "/rows.txt", pathNameDest = ov.ScriptParam.folder .. "/data.mdb"}
