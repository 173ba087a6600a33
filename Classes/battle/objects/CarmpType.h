#ifndef __CARMP_TYPE_H__
#define __CARMP_TYPE_H__

// The camp of an attack target; equal camps are friendly.
enum CarmpType : int
{
    CarmpType_Default = 1,
    CarmpType_Player = 2,
    CarmpType_Enemy = 3,
};

#endif
