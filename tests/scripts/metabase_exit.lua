-- A metabase opened by the connection string in OV_TEST_METABASE_CONNECT, and the program ended from the
-- script while it is open.
ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
ov.log("opened")
os.exit(7)
