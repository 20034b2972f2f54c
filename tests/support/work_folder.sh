# Sourced by the scripts that build a throwaway root in a work folder: the folder is removed at the
# end, never across a mount that outlived its namespace (that would reach into the machine).
# Usage: remove_work_folder NAME FOLDER; says so and fails when a mount keeps the folder in place.
remove_work_folder() {
    local name=$1 folder=$2
    if grep -q -e " $folder/" -e " $folder " /proc/self/mountinfo; then
        echo "$name: $folder still has mounts; left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$folder"
}
