# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Included by the toolchain file at the end of project(Strahomir): resource
# scripts (.rc) are compiled by windres.
enable_language(RC)
