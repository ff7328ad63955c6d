-- A metabase opened by the connection string in OV_TEST_METABASE_CONNECT, which loads it, and closed.
ov.mb.open{dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")}
ov.mb.close()
