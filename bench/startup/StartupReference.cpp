// startup_reference: the reference scripts/bench measures the game host's start-up
// against. A bare WebKitGTK window of the host's default size loading one address,
// with none of the game's layers; like the host it writes "web: page loaded: ORIGIN"
// to stderr when the page has finished loading.
//
//   startup_reference URL [WIDTH HEIGHT]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(webkit_web_view_get_uri(view));
    gchar* text = origin ? webkit_security_origin_to_string(origin) : nullptr;
    std::fprintf(stderr, "web: page loaded: %s\n", text ? text : "");
    std::fflush(stderr);
    g_free(text);
    if (origin) webkit_security_origin_unref(origin);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: startup_reference URL [WIDTH HEIGHT]\n");
        return 2;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "startup_reference: cannot open a display\n");
        return 1;
    }
    const int width = argc == 4 ? std::atoi(argv[2]) : 667;
    const int height = argc == 4 ? std::atoi(argv[3]) : 375;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "startup reference");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    GtkWidget* view = webkit_web_view_new();
    gtk_widget_set_size_request(view, width, height);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(loadChanged), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
