-- An open by the connection string in OV_TEST_METABASE_CONNECT whose failure, and the user break that may come with
-- it, the script catches; then it ends the program itself.
pcall(function()
    pcall(ov.mb.open, {dataSourceName = os.getenv("OV_TEST_METABASE_CONNECT")})
end)
os.exit(5)
