// The after-images of this game: a figure's light parts glow, and its ink is left out.
#pragma name Sample/AfterImage
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1.0);

#pragma fragment
void main() {
  vec4 source = texture(_MainTex, vUv);
  outColor = vec4(_Color.rgb, _Color.a * source.a * smoothstep(0.1, 0.4, Luminance(source.rgb)));
}
