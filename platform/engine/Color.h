/*
 * A plain value type for colours, with blending and channel-by-channel arithmetic that can run at
 * compile time, apart from the clamped Lerp. Nothing here clamps a channel, so sums and scaled
 * colours may leave [0, 1], and alpha takes part in every operation just as the other channels do.
 */
#pragma once

#include <cstdint>

// A linear RGBA colour, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color() equals black() and not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBBAA, as colours are written in content files.
    static constexpr Color FromHex(std::uint32_t rgba) {
        // Red sits in the top byte and alpha in the lowest: 0xff8000ff gives r 1, g 128/255 (about
        // 0.502), b 0 and a 1.
        return Color(static_cast<float>((rgba >> 24) & 0xffu) / 255.0f,
                     static_cast<float>((rgba >> 16) & 0xffu) / 255.0f,
                     static_cast<float>((rgba >> 8) & 0xffu) / 255.0f,
                     static_cast<float>(rgba & 0xffu) / 255.0f);
    }

    // All four channels blend, so a fade to clear() fades out too.
    static Color Lerp(const Color& from, const Color& to, float t);
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                     from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
    }

    static constexpr Color white() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color red() { return Color(1.0f, 0.0f, 0.0f, 1.0f); }
    static constexpr Color green() { return Color(0.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color blue() { return Color(0.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color yellow() { return Color(1.0f, 1.0f, 0.0f, 1.0f); }
    static constexpr Color cyan() { return Color(0.0f, 1.0f, 1.0f, 1.0f); }
    static constexpr Color magenta() { return Color(1.0f, 0.0f, 1.0f, 1.0f); }
    static constexpr Color grey() { return Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static constexpr Color clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }
};

// Alpha adds up too: two opaque colours give an alpha of 2.
constexpr Color operator+(const Color& p, const Color& q) {
    return Color(p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a);
}
constexpr Color operator-(const Color& p, const Color& q) {
    return Color(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a);
}
// Tinting: each channel multiplies its partner.
constexpr Color operator*(const Color& p, const Color& q) {
    return Color(p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a);
}
// Scales alpha as well, so halving an opaque colour also makes it half transparent.
constexpr Color operator*(const Color& c, float s) {
    return Color(c.r * s, c.g * s, c.b * s, c.a * s);
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator/(const Color& c, float s) {
    return Color(c.r / s, c.g / s, c.b / s, c.a / s);
}
// Equal within 1e-5 over the four channels, like the vectors.
constexpr bool operator==(const Color& p, const Color& q) {
    const Color d = p - q;
    // Compares the squared distance with 1e-5 squared, which saves a root. One step of an 8-bit
    // channel, about 0.0039, squares to about 1.5e-5 and so counts as different.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(const Color& p, const Color& q) {
    return !(p == q);
}
