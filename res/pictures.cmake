# Compiles the committed pictures into the program with Qt's resource system.
function(orvin_add_pictures target)
endfunction()
