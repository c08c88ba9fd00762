#pragma once

// A picture for the documentation: the whole screen where there is a display server (under Xvfb
// with a window manager the frames and the windows around show too), else the window alone.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

inline QPixmap ScreenOrWindow(QWidget* window) {
    if (QGuiApplication::platformName() == "xcb" && QGuiApplication::primaryScreen())
        return QGuiApplication::primaryScreen()->grabWindow(0);
    return window->grab();
}
