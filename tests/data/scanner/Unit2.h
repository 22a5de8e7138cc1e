// The header that literals-cb.cpp includes.
