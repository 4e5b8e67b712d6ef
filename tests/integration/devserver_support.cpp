#include "../net/devserver_support.cpp"
