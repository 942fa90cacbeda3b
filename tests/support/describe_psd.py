"""Prints what psd-tools finds in a PSD file, a line for each thing, for tests to compare with.

Pixels appear as the CRC-32 of each channel, a byte a pixel.
"""
import sys
import zlib

from psd_tools.constants import Resource, Tag
from psd_tools.psd import PSD


def checksum(plane, width, depth):
    if depth == 1:
        row_bytes = (width + 7) // 8
        rows = [plane[start:start + row_bytes] for start in range(0, len(plane), row_bytes)]
        plane = bytes(0 if row[x // 8] & 0x80 >> x % 8 else 255 for row in rows for x in range(width))
    return zlib.crc32(plane)


def describe_layer(record, channels):
    blocks, flags = record.tagged_blocks, record.flags
    name = blocks.get_data(Tag.UNICODE_LAYER_NAME, record.name)
    name = name.encode("utf-16", "surrogatepass").decode("utf-16")
    planes = {int(info.id): zlib.crc32(channel.get_data(record.width, record.height, 8) if record.width else b"")
              for info, channel in zip(record.channel_info, channels) if info.id >= -1}
    print("layer", name, blocks.get_data(Tag.LAYER_ID, -1), record.left, record.top, record.right, record.bottom,
          record.blend_mode.name, record.opacity, int(flags.transparency_protected), int(not flags.visible),
          int(flags.photoshop_v5_later and flags.pixel_data_irrelevant), *(planes[key] for key in sorted(planes)))


def describe(psd):
    header, resources = psd.header, psd.image_resources
    info = psd.layer_and_mask_information.layer_info
    resolution = resources.get_data(Resource.RESOLUTION_INFO)
    print("document", header.width, header.height, round(resolution.horizontal / 65536),
          resources.get_data(Resource.LAYER_STATE_INFO, -1), resources.get_data(Resource.IDS_SEED_NUMBER, 0))
    if info and info.layer_count:
        for record, channels in zip(info.layer_records, info.channel_image_data):
            describe_layer(record, channels)

    planes = [checksum(plane, header.width, header.depth) for plane in psd.image_data.get_data(header)]
    colours = 3 if header.color_mode.name == "RGB" else 1
    print("merged", *planes[:colours])
    names = [name.encode("mac-roman").decode() for name in resources.get_data(Resource.ALPHA_NAMES_PASCAL, [])]
    first = 1 if info and info.layer_count < 0 else 0
    for index in range(first, len(planes) - colours):
        print("extra", names[index] if index < len(names) else "", planes[colours + index])


sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[1], "rb") as file:
    describe(PSD.read(file))
