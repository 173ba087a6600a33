/*
 * Declares the small math types and functions used by the matrix stack. Builders write through
 * pOut and return it; the int-returning predicates yield 1 or 0, and length and dot return
 * scalars. Rotations take radians, while kmMat4PerspectiveProjection takes fovY in degrees and
 * converts it with kmPIOver180. kmMat4Inverse and kmMat4PerspectiveProjection return null on
 * degenerate input.
 */
#ifndef __KAZMATH_H__
#define __KAZMATH_H__

// Small 3D math used by the matrix stack: column-major 4x4 matrices, as GL expects.

typedef float kmScalar;

struct kmVec3 { kmScalar x, y, z; };
struct kmVec4 { kmScalar x, y, z, w; };
// Element in row r, column c is mat[c * 4 + r]; translation is mat[12..14].
struct kmMat4 { kmScalar mat[16]; };

#define kmPI 3.141592f
// Multiplying degrees by this gives radians: 30 degrees gives about 0.5236.
#define kmPIOver180 (kmPI / 180.0f)
#define kmPIUnder180 (180.0f / kmPI)
// An absolute per-element tolerance used by kmMat4AreEqual, so it does not scale with the size of
// the values.
#define kmEpsilon 0.0001f

kmMat4* kmMat4Fill(kmMat4* pOut, const kmScalar* pMat);
kmMat4* kmMat4Identity(kmMat4* pOut);
// Returns null, leaving pOut untouched, when the determinant is exactly zero.
kmMat4* kmMat4Inverse(kmMat4* pOut, const kmMat4* pM);
// Exact bitwise test, unlike the tolerance-based kmMat4AreEqual.
int kmMat4IsIdentity(const kmMat4* pIn);
kmMat4* kmMat4Transpose(kmMat4* pOut, const kmMat4* pIn);
// pOut = pM1 * pM2 (pM2 applied first).
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2);
kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn);
int kmMat4AreEqual(const kmMat4* pM1, const kmMat4* pM2);
kmMat4* kmMat4RotationX(kmMat4* pOut, const kmScalar radians);
kmMat4* kmMat4RotationY(kmMat4* pOut, const kmScalar radians);
kmMat4* kmMat4RotationZ(kmMat4* pOut, const kmScalar radians);
kmMat4* kmMat4RotationAxisAngle(kmMat4* pOut, const kmVec3* axis, kmScalar radians);
kmMat4* kmMat4Scaling(kmMat4* pOut, const kmScalar x, const kmScalar y, const kmScalar z);
kmMat4* kmMat4Translation(kmMat4* pOut, const kmScalar x, const kmScalar y, const kmScalar z);
kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear, kmScalar zFar);
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom,
                                     kmScalar top, kmScalar nearVal, kmScalar farVal);
kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp);

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z);
kmScalar kmVec3Length(const kmVec3* pIn);
kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn);
kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmScalar kmVec3Dot(const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
// Transforms the point (w = 1) by the matrix.
kmVec3* kmVec3Transform(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);
// Divides by the w computed from row 3, unlike kmVec3Transform; a zero w leaves the result
// undivided.
kmVec3* kmVec3TransformCoord(kmVec3* pOut, const kmVec3* pV, const kmMat4* pM);

#endif
