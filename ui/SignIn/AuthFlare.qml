import QtQuick
import Tarvik.SignIn

// The soft violet glow with its grain behind the signed-out screens: three elliptical glows,
// grain over them, all of it showing only inside three soft ellipses. Decoration only: no
// input, nothing for accessibility.
AuthFlareItem {
    enabled: false
    Accessible.ignored: true
}
