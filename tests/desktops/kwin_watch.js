// Loaded into KWin by scripts/test-desktops.sh: prints each window's state when it comes, is
// activated, minimised or unminimised, one line each, for the test to read from KWin's log.
function report(what, window) {
    if (!window)
        return;
    print("orvin-test " + what + " " + JSON.stringify({
        caption: window.caption,
        minimized: window.minimized,
        active: window.active,
        noBorder: window.noBorder,
        frame: window.frameGeometry,
    }));
}
workspace.clientAdded.connect(function (window) { report("added", window); });
workspace.clientActivated.connect(function (window) { report("activated", window); });
workspace.clientMinimized.connect(function (window) { report("minimized", window); });
workspace.clientUnminimized.connect(function (window) { report("unminimized", window); });
print("orvin-test watching");
