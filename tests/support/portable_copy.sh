# Sourced by the window tests: puts a portable copy of PROGRAM into the folder $1 with fresh rates
# and a fresh banner beside it, so that its start makes no request and shows no message box.
# Usage: portable_copy FOLDER PROGRAM STARTER_RATES BANNER_PNG
portable_copy() {
    cp "$2" "$1/orvin-calc"
    cp "$3" "$1/rates.dat"
    cp "$4" "$1/orvin-calc.dat"
    touch "$1/rates.dat" "$1/orvin-calc.dat"
}
