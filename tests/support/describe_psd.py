"""Prints what psd-tools finds in a PSD file, a line for each thing, for tests to compare with.

describe_psd.py records FILE: what is stored. Pixels appear as the CRC-32 of each channel, a byte a pixel.
describe_psd.py picture FILE: the layers that it stands for, each grown to cover the canvas. Pixels appear as the CRC-32
of their blue, green, red and alpha bytes, all four zero where a pixel is transparent.
"""
import sys
import zlib

import numpy
from psd_tools.constants import Resource, Tag
from psd_tools.psd import PSD


def as_bytes(plane, width, depth):
    if depth == 1:
        row_bytes = (width + 7) // 8
        rows = [plane[start:start + row_bytes] for start in range(0, len(plane), row_bytes)]
        plane = bytes(0 if row[x // 8] & 0x80 >> x % 8 else 255 for row in rows for x in range(width))
    return plane


def merged_planes(psd):
    return [as_bytes(plane, psd.header.width, psd.header.depth) for plane in psd.image_data.get_data(psd.header)]


def layers_of(psd):
    """Gives the record, the name and the colour and alpha planes, by id, of each layer."""
    info = psd.layer_and_mask_information.layer_info
    for record, channels in zip(info.layer_records, info.channel_image_data) if info and info.layer_count else ():
        name = record.tagged_blocks.get_data(Tag.UNICODE_LAYER_NAME) or record.name.encode("mac-roman").decode()
        planes = {int(entry.id): channel.get_data(record.width, record.height, 8) if record.width else b""
                  for entry, channel in zip(record.channel_info, channels) if entry.id >= -1}
        yield record, name.encode("utf-16", "surrogatepass").decode("utf-16"), planes


def is_irrelevant(flags):
    return flags.photoshop_v5_later and flags.pixel_data_irrelevant


def describe_records(psd):
    header, resources = psd.header, psd.image_resources
    info = psd.layer_and_mask_information.layer_info
    resolution = resources.get_data(Resource.RESOLUTION_INFO)
    print("document", header.width, header.height, round(resolution.horizontal / 65536),
          resources.get_data(Resource.LAYER_STATE_INFO, -1), resources.get_data(Resource.IDS_SEED_NUMBER, 0))
    for record, name, planes in layers_of(psd):
        flags = record.flags
        print("layer", name, record.tagged_blocks.get_data(Tag.LAYER_ID, -1), record.left, record.top, record.right,
              record.bottom, record.blend_mode.name, record.opacity, int(flags.transparency_protected),
              int(not flags.visible), int(is_irrelevant(flags)), *(zlib.crc32(planes[key]) for key in sorted(planes)))

    planes = [zlib.crc32(plane) for plane in merged_planes(psd)]
    colours = 3 if header.color_mode.name == "RGB" else 1
    print("merged", *planes[:colours])
    names = [name.encode("mac-roman").decode() for name in resources.get_data(Resource.ALPHA_NAMES_PASCAL, [])]
    first = 1 if info and info.layer_count < 0 else 0
    for index in range(first, len(planes) - colours):
        print("extra", names[index] if index < len(names) else "", planes[colours + index])


def place_on_canvas(header, planes, left, top, right, bottom):
    """Gives the edges of the planes' rectangle joined with the canvas, and the checksum of all that lies within."""
    edges = min(left, 0), min(top, 0), max(right, header.width), max(bottom, header.height)
    pixels = numpy.zeros((edges[3] - edges[1], edges[2] - edges[0], 4), numpy.uint8)
    stored = pixels[top - edges[1]:bottom - edges[1], left - edges[0]:right - edges[0]]
    for byte, key in enumerate((2, 1, 0, -1) if header.color_mode.name == "RGB" else (0, 0, 0, -1)):
        plane = planes.get(key)
        stored[..., byte] = 255 if plane is None else numpy.frombuffer(plane, numpy.uint8).reshape(stored.shape[:2])
    pixels[pixels[..., 3] == 0] = 0
    return *edges, zlib.crc32(pixels.tobytes())


def describe_picture(psd):
    header, layers = psd.header, list(layers_of(psd))
    for record, name, planes in layers:
        mode = "NORMAL" if record.blend_mode.name == "PASS_THROUGH" else record.blend_mode.name
        print(name, mode, record.opacity, "locked" if record.flags.transparency_protected else "free",
              "shown" if record.flags.visible and not is_irrelevant(record.flags) else "hidden",
              *place_on_canvas(header, planes, record.left, record.top, record.right, record.bottom))
    if not layers:
        print("(背景) NORMAL 255 free shown",
              *place_on_canvas(header, dict(enumerate(merged_planes(psd))), 0, 0, header.width, header.height))


sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[2], "rb") as file:
    {"records": describe_records, "picture": describe_picture}[sys.argv[1]](PSD.read(file))
