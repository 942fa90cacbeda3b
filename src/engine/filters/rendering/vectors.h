// The vectors of the lighting, twist and emboss filters. Each operation works in extended precision and stores single
// precision, which recordings rely on. Angles are radians; x runs right, y down, and z toward the viewer.
#pragma once

namespace pictarelle {

// An angle's cosine and sine as TVector2 turns by them, found once for several vectors.
struct STurn2 {
    explicit STurn2(double angle);
    long double cosine, sine;
};

struct TVector2 {
    float x = 0, y = 0;

    // Clockwise on the screen.
    void rotate(double angle) { rotate(STurn2(angle)); }
    void rotate(const STurn2& turn);
    void scale(float factor);
    float length() const;
};

struct TVector3 {
    float x = 0, y = 0, z = 0;

    double dot(const TVector3& other) const;
    double distanceTo(const TVector3& other) const;
    void subtract(const TVector3& other);
    // The zero vector stays as it is.
    void setLength(double length);
    // From x toward z, and from x toward y.
    void rotateY(double angle);
    void rotateZ(double angle);
};

} // namespace pictarelle
