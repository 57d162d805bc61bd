// A shared library needs one source of its own; the layer's objects come whole from its archive.
namespace zk_walls {
int linked() { return 0; }
}  // namespace zk_walls
