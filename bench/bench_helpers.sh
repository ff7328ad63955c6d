# Sourced by the benchmark scripts: the rows of a mining run, and the timing and ratio of figures.

# The rows: a fixed generator, so every run and machine reads the same file; the outcome leans on education
# and purpose, so the task finds rules.
generate() {
    awk -v rows="$1" 'BEGIN {
        split("F M", sex); split("Capital North South East West", region)
        split("Basic Secondary University", education); split("Car Consumer House Business Study", purpose)
        split("12 24 36 48 60", duration)
        print "Sex;Region;Education;Purpose;Duration;Status"
        state = 12345
        for (i = 1; i <= rows; ++i) {
            for (c = 1; c <= 6; ++c) {
                state = (state * 1103515245 + 12345) % 2147483648
                draw[c] = state / 2147483648
            }
            e = 1 + int(draw[3] * 3); p = 1 + int(draw[4] * 5)
            risk = 0.15 + (e == 1 ? 0.3 : 0) + (p == 2 ? 0.25 : 0) - (e == 3 ? 0.1 : 0)
            printf "%s;%s;%s;%s;%s;%s\n", sex[1 + int(draw[1] * 2)], region[1 + int(draw[2] * 5)], education[e],
                purpose[p], duration[1 + int(draw[5] * 5)], draw[6] < risk ? "Default" : "Paid"
        }
    }'
}

# Milliseconds that the command takes.
elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# a / b to two decimals.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'
}
