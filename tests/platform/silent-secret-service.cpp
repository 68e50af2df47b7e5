// silent-secret-service: takes the Secret Service's name on the session bus and
// never answers anything sent to it, as a keyring daemon that hangs would. Prints
// "owned" once it has the name; ends when the bus goes away. tests/platform/keyring-session
// starts it for its --silent sessions.
#include <gio/gio.h>

#include <cstdio>

namespace {

// Drops every message that comes in: no call sent to the name ever gets a reply.
GDBusMessage* dropIncoming(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
    if (!incoming) return message;
    g_object_unref(message);
    return nullptr;
}

void busClosed(GDBusConnection*, gboolean, GError*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

}  // namespace

int main() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "silent-secret-service: no session bus (%s)\n", error->message);
        return 1;
    }
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!reply) {
        std::fprintf(stderr, "silent-secret-service: the name was not given (%s)\n", error->message);
        return 1;
    }
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    if (result != 1 /* primary owner */) {
        std::fprintf(stderr, "silent-secret-service: another program owns the name\n");
        return 1;
    }
    g_dbus_connection_add_filter(bus, dropIncoming, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_signal_connect(bus, "closed", G_CALLBACK(busClosed), loop);
    std::printf("owned\n");
    std::fflush(stdout);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    g_object_unref(bus);
    return 0;
}
