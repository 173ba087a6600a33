"""What the loopback HTTP stand-ins under tools/ share: announcing the port they took (a
port file for tests, written whole, and a banner line) and serving until interrupted."""
import os
import sys


def write_port_file(port_file, port):
    """Written whole: a reader never sees half a number."""
    tmp = port_file + ".tmp"
    with open(tmp, "w") as out:
        out.write(str(port))
    os.replace(tmp, port_file)


def serve(server, port_file, banner):
    """banner: the line to print, with %d for the port."""
    port = server.server_address[1]
    if port_file:
        write_port_file(port_file, port)
    sys.stdout.write(banner % port + "\n")
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
