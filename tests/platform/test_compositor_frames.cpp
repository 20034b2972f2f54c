// Whether the Wayland compositor draws frames, asked of compositors made in the test: one that
// offers server-side decorations among other globals, one that offers only other globals, one
// that accepts the connection and never answers (the question ends after its second), and none.
#include "platform/compositor_frames.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <list>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <wayland-server-core.h>

namespace {

using orvin::waylandCompositorDrawsFrames;

// Globals of the given interface names, bound to nothing: the question only lists them.
class FakeCompositor
{
public:
    FakeCompositor(const char *socketName, std::initializer_list<const char *> globals)
        : m_display(wl_display_create())
    {
        if (wl_display_add_socket(m_display, socketName) != 0)
            throw std::runtime_error("cannot add the compositor's socket");
        for (const char *name : globals) {
            const wl_interface &interface =
                m_interfaces.emplace_back(wl_interface{name, 1, 0, nullptr, 0, nullptr});
            wl_global_create(m_display, &interface, 1, nullptr,
                             [](wl_client *, void *, uint32_t, uint32_t) {});
        }
        m_loop = std::thread([display = m_display] { wl_display_run(display); });
    }
    ~FakeCompositor()
    {
        wl_display_terminate(m_display);
        m_loop.join();
        wl_display_destroy(m_display);
    }

private:
    wl_display *m_display;
    std::list<wl_interface> m_interfaces;
    std::thread m_loop;
};

// A socket that takes connections into its backlog and never reads them.
class SilentCompositor
{
public:
    explicit SilentCompositor(const std::filesystem::path &path)
        : m_socket(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            listen(m_socket, 4) != 0)
            throw std::runtime_error("cannot listen on the silent socket");
    }
    ~SilentCompositor() { close(m_socket); }

private:
    int m_socket;
};

class CompositorFramesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        setenv("WAYLAND_DISPLAY", "compositor", 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("WAYLAND_DISPLAY");
    }

    ScratchFolder runtime;
};

TEST_F(CompositorFramesTest, DrawsFramesOnlyWhereTheCompositorOffersServerSideDecorations)
{
    {
        FakeCompositor offering("compositor",
                                {"wl_compositor", "zxdg_decoration_manager_v1", "xdg_wm_base"});
        EXPECT_TRUE(waylandCompositorDrawsFrames());
    }
    {
        FakeCompositor plain("compositor", {"wl_compositor", "xdg_wm_base", "wl_seat"});
        EXPECT_FALSE(waylandCompositorDrawsFrames());
    }
}

TEST_F(CompositorFramesTest, NoFramesWhereNoCompositorAnswers)
{
    EXPECT_FALSE(waylandCompositorDrawsFrames()); // nothing at the name
    SilentCompositor silent(runtime / "compositor");
    EXPECT_FALSE(waylandCompositorDrawsFrames()); // after its second, within the test's limit
}

} // namespace
