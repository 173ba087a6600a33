/*
 * Implements the matrix and vector helpers over column-major 4x4 matrices: the element in row r,
 * column c sits at index c * 4 + r, so translation lives in 12..14. Each builder writes through
 * pOut and returns it, so calls can nest. Functions that read a kmMat4 or kmVec3 build the result
 * in a temporary or in call arguments first, so pOut may be the same object as an input;
 * kmMat4LookAt relies on this. kmMat4Inverse and kmMat4PerspectiveProjection return null on
 * degenerate input before writing pOut.
 */
#include "kazmath.h"

#include <cmath>
#include <cstring>

kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat)
{
    // pMat must point to at least 16 scalars already in column-major order.
    memcpy(pOut->mat, pMat, sizeof(kmScalar) * 16);
    return pOut;
}

kmMat4* kmMat4Identity(kmMat4* pOut)
{
    memset(pOut->mat, 0, sizeof(pOut->mat));
    // Indices 0, 5, 10 and 15 are the diagonal in either storage order.
    pOut->mat[0] = pOut->mat[5] = pOut->mat[10] = pOut->mat[15] = 1.0f;
    return pOut;
}

kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM)
{
    const float* m = pM->mat;
    float inv[16];
    // Each inv entry is a cofactor of m, so inv holds the adjugate; the determinant below is the
    // expansion of m's first column against inv's first row.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exactly zero determinant is rejected; a nearly singular matrix passes and is scaled
    // by a very large 1/det.
    if (det == 0.0f) return nullptr;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) pOut->mat[i] = inv[i] * det;
    return pOut;
}

int kmMat4IsIdentity(const kmMat4* pIn)
{
    kmMat4 id;
    kmMat4Identity(&id);
    // Compares raw bytes, so a -0.0f element or any rounding error makes this return 0 where
    // kmMat4AreEqual would return 1.
    return memcmp(id.mat, pIn->mat, sizeof(id.mat)) == 0;
}

kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn)
{
    kmMat4 t;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) t.mat[z * 4 + x] = pIn->mat[x * 4 + z];
    *pOut = t;
    return pOut;
}

kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2)
{
    float r[16];
    const float* a = pM1->mat;
    const float* b = pM2->mat;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // Entry (row, col) is row `row` of a dotted with column `col` of b; writing into r and
            // copying at the end lets pOut alias either input.
            r[col * 4 + row] = a[0 * 4 + row] * b[col * 4 + 0] + a[1 * 4 + row] * b[col * 4 + 1] +
                               a[2 * 4 + row] * b[col * 4 + 2] + a[3 * 4 + row] * b[col * 4 + 3];
        }
    }
    memcpy(pOut->mat, r, sizeof(r));
    return pOut;
}

kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn)
{
    if (pOut != pIn) memcpy(pOut->mat, pIn->mat, sizeof(pOut->mat));
    return pOut;
}

int kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2)
{
    for (int i = 0; i < 16; ++i)
        if (!(pM1->mat[i] + kmEpsilon > pM2->mat[i] && pM1->mat[i] - kmEpsilon < pM2->mat[i])) return 0;
    return 1;
}

kmMat4* kmMat4RotationX(kmMat4* pOut, const kmScalar r)
{
    kmMat4Identity(pOut);
    // At r = pi/2 the y axis maps to +z, since column 1 becomes (0, cos, sin).
    pOut->mat[5] = cosf(r);
    pOut->mat[6] = sinf(r);
    pOut->mat[9] = -sinf(r);
    pOut->mat[10] = cosf(r);
    return pOut;
}

kmMat4* kmMat4RotationY(kmMat4* pOut, const kmScalar r)
{
    kmMat4Identity(pOut);
    // At r = pi/2 the x axis maps to -z, since column 0 becomes (cos, 0, -sin).
    pOut->mat[0] = cosf(r);
    pOut->mat[2] = -sinf(r);
    pOut->mat[8] = sinf(r);
    pOut->mat[10] = cosf(r);
    return pOut;
}

kmMat4* kmMat4RotationZ(kmMat4* pOut, const kmScalar r)
{
    kmMat4Identity(pOut);
    // At r = pi/2 the x axis maps to +y, since column 0 becomes (cos, sin, 0).
    pOut->mat[0] = cosf(r);
    pOut->mat[1] = sinf(r);
    pOut->mat[4] = -sinf(r);
    pOut->mat[5] = cosf(r);
    return pOut;
}

kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians)
{
    // The axis is normalised first so any nonzero length works; a zero axis stays zero, leaving
    // only c on the diagonal, a uniform scale by cos(radians).
    float c = cosf(radians), s = sinf(radians);
    kmVec3 n;
    kmVec3Normalize(&n, axis);
    kmMat4Identity(pOut);
    pOut->mat[0] = c + n.x * n.x * (1 - c);
    pOut->mat[1] = n.z * s + n.y * n.x * (1 - c);
    pOut->mat[2] = -n.y * s + n.z * n.x * (1 - c);
    pOut->mat[4] = -n.z * s + n.x * n.y * (1 - c);
    pOut->mat[5] = c + n.y * n.y * (1 - c);
    pOut->mat[6] = n.x * s + n.z * n.y * (1 - c);
    pOut->mat[8] = n.y * s + n.x * n.z * (1 - c);
    pOut->mat[9] = -n.x * s + n.y * n.z * (1 - c);
    pOut->mat[10] = c + n.z * n.z * (1 - c);
    return pOut;
}

kmMat4* kmMat4Scaling(kmMat4* pOut, const kmScalar x, const kmScalar y, const kmScalar z)
{
    kmMat4Identity(pOut);
    pOut->mat[0] = x;
    pOut->mat[5] = y;
    pOut->mat[10] = z;
    return pOut;
}

kmMat4* kmMat4Translation(kmMat4* pOut, const kmScalar x, const kmScalar y, const kmScalar z)
{
    kmMat4Identity(pOut);
    // Translation sits in column 3, which kmVec3Transform adds as m[12], m[13], m[14].
    pOut->mat[12] = x;
    pOut->mat[13] = y;
    pOut->mat[14] = z;
    return pOut;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear, kmScalar zFar)
{
    // Half the vertical field of view in radians: fovY 60 gives r of about 0.5236 and a cotangent
    // of about 1.732.
    float r = fovY / 2 * kmPIOver180;
    float deltaZ = zFar - zNear;
    float s = sinf(r);
    // These three would divide by zero below, so the function returns null with pOut untouched.
    if (deltaZ == 0 || s == 0 || aspect == 0) return nullptr;
    float cotangent = cosf(r) / s;
    kmMat4Identity(pOut);
    pOut->mat[0] = cotangent / aspect;
    pOut->mat[5] = cotangent;
    pOut->mat[10] = -(zFar + zNear) / deltaZ;
    // Row 3 becomes (0, 0, -1, 0), so w = -z and kmVec3TransformCoord's divide by w performs the
    // perspective division.
    pOut->mat[11] = -1;
    pOut->mat[14] = -2 * zNear * zFar / deltaZ;
    pOut->mat[15] = 0;
    return pOut;
}

kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom,
                                     kmScalar top, kmScalar nearVal, kmScalar farVal)
{
    kmMat4Identity(pOut);
    // Maps left..right onto -1..1: with left 0 and right 480, mat[0] = 2/480 and mat[12] = -1.
    // Equal bounds divide by zero with no check.
    pOut->mat[0] = 2 / (right - left);
    pOut->mat[5] = 2 / (top - bottom);
    pOut->mat[10] = -2 / (farVal - nearVal);
    pOut->mat[12] = -((right + left) / (right - left));
    pOut->mat[13] = -((top + bottom) / (top - bottom));
    pOut->mat[14] = -((farVal + nearVal) / (farVal - nearVal));
    return pOut;
}

kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp)
{
    kmVec3 f, up, s, u;
    // f points from eye to centre, s = f x up is the side axis, and u = s x f rebuilds up at right
    // angles to f even when pUp is not; a pUp parallel to f gives a zero s, which Normalize leaves
    // at zero.
    kmVec3Subtract(&f, pCenter, pEye);
    kmVec3Normalize(&f, &f);
    kmVec3Normalize(&up, pUp);
    kmVec3Cross(&s, &f, &up);
    kmVec3Normalize(&s, &s);
    kmVec3Cross(&u, &s, &f);
    kmMat4Identity(pOut);
    // Row 0 is s, row 1 is u and row 2 is -f, so the camera looks down its own -z axis.
    pOut->mat[0] = s.x;
    pOut->mat[4] = s.y;
    pOut->mat[8] = s.z;
    pOut->mat[1] = u.x;
    pOut->mat[5] = u.y;
    pOut->mat[9] = u.z;
    pOut->mat[2] = -f.x;
    pOut->mat[6] = -f.y;
    pOut->mat[10] = -f.z;
    kmMat4 t;
    kmMat4Translation(&t, -pEye->x, -pEye->y, -pEye->z);
    // The translation applies first, moving the eye to the origin before the rotation; Multiply's
    // temporary allows pOut as both output and input.
    kmMat4Multiply(pOut, pOut, &t);
    return pOut;
}

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z)
{
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

kmScalar kmVec3Length(const kmVec3* p)
{
    return sqrtf(p->x * p->x + p->y * p->y + p->z * p->z);
}

kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn)
{
    kmScalar l = kmVec3Length(pIn);
    // A zero-length vector is copied unchanged rather than divided by zero.
    if (l == 0) {
        *pOut = *pIn;
        return pOut;
    }
    kmVec3Fill(pOut, pIn->x / l, pIn->y / l, pIn->z / l);
    return pOut;
}

kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* a, const kmVec3* b)
{
    kmVec3 r = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *pOut = r;
    return pOut;
}

kmScalar kmVec3Dot(const kmVec3* a, const kmVec3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* a, const kmVec3* b)
{
    return kmVec3Fill(pOut, a->x - b->x, a->y - b->y, a->z - b->z);
}

kmVec3* kmVec3Transform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM)
{
    const float* m = pM->mat;
    // The point is treated as having w = 1 and row 3 is ignored, so any projective part of the
    // matrix is dropped.
    kmVec3 r = {pV->x * m[0] + pV->y * m[4] + pV->z * m[8] + m[12],
                pV->x * m[1] + pV->y * m[5] + pV->z * m[9] + m[13],
                pV->x * m[2] + pV->y * m[6] + pV->z * m[10] + m[14]};
    *pOut = r;
    return pOut;
}

kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM)
{
    const float* m = pM->mat;
    // w comes from row 3; after a perspective matrix w = -z, so a point at z = -2 has x, y and z
    // halved, and a zero w leaves the result undivided.
    float w = pV->x * m[3] + pV->y * m[7] + pV->z * m[11] + m[15];
    kmVec3Transform(pOut, pV, pM);
    if (w != 0) kmVec3Fill(pOut, pOut->x / w, pOut->y / w, pOut->z / w);
    return pOut;
}
