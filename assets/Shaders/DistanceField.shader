// Glyphs whose texels hold the distance from the outline, which lies at one half.
#pragma name UI/DistanceField
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;

#pragma fragment
void main() {
  float depth = texture(_MainTex, vUv).a - 0.5;
  float perPixel = max(length(vec2(dFdx(depth), dFdy(depth))), 0.001);
  outColor = vec4(vColor.rgb, vColor.a * clamp(depth / perPixel + 0.5, 0.0, 1.0));
}
