for i = 1, 40 do
    ov.log("line " .. i)
end
