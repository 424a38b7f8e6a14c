# Included by the toolchain file at the end of project(Strahomir): resource
# scripts (.rc) are compiled by windres.
enable_language(RC)
