error("first line\n\tsecond line", 0)
