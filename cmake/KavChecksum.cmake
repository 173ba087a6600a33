# cmake -DFILE=PATH -P KavChecksum.cmake: writes PATH.sum, the SHA-256 of PATH. The compiler cache
# reads it in place of hashing a precompiled header of 25 to 125 MB at each compile that uses it.
file(SHA256 "${FILE}" sum)
file(WRITE "${FILE}.sum" "${sum}\n")
