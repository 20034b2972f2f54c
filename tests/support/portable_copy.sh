# Sourced by the window tests: makes a new folder (mode 700, so it can serve as a runtime folder
# too) with a portable copy of PROGRAM and fresh rates and a fresh banner beside it, so that its
# start makes no request and shows no message box; prints the folder.
# Usage: scratch=$(portable_copy PROGRAM STARTER_RATES BANNER_PNG)
portable_copy() {
    local folder
    folder=$(mktemp -d)
    cp "$1" "$folder/orvin-calc"
    cp "$2" "$folder/rates.dat"
    cp "$3" "$folder/orvin-calc.dat"
    touch "$folder/rates.dat" "$folder/orvin-calc.dat"
    echo "$folder"
}
